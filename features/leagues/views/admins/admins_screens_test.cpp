// A league's admins, its pending invites, the activity log and joining a
// league, on their real pages through the access rules.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/formatting/date_format.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/state/join_error_message.h"
#include "features/leagues/state/league_admin_controllers.h"
#include "features/leagues/views/admins/admins_pages.h"
#include "features/leagues/views/admins/join_organization_screen.h"
#include "features/leagues/views/admins/league_admins_screen.h"
#include "features/leagues/views/admins/pending_invites_screen.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/input/real_input.h"

namespace qv::leagues {
namespace {

namespace ui = core::ui;
namespace docdb = platform::docdb;

// Collects the texts below the widget, not its own, in the order findChildren returns them.
// Visibility is judged relative to the widget, so a label hidden inside it is left out, while the
// widget itself need not be on screen.
QStringList adminScreenTexts(const QWidget* widget) {
  QStringList texts;
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

// Puts the real admin pages behind a router over the fixture's league o1, whose owner is Alan
// unless a test says otherwise. A test seeds its documents and signs in first, then calls open,
// and afterwards compares what the page shows with what the server side stores.
class AdminsScreensTest : public testing::LeagueScreenTest {
 protected:
  void open(const QString& location, int width = 1000) {
    // Alan's own user document lists the league whoever is signed in at the time, so a test that
    // signs in someone else does not make that person a member here.
    leagues.user(admin, {{"displayName", "Alan"}, {"orgIds", docdb::Array{"o1"}}});
    startRouter(
        {{.path = "/organizations/:orgId/admins", .name = "org-admins", .builder = leagueAdminsPage()},
         {.path = "/organizations/:orgId/activity", .name = "org-audit-log", .builder = leagueActivityLogPage()},
         {.path = "/organizations/:orgId/invites",
          .name = "org-pending-invites",
          .builder = leaguePendingInvitesPage()},
         {.path = "/organizations/join", .name = "join-organization", .builder = joinOrganizationPage()},
         teams::testing::labelledRoute("/organizations/:orgId", "league")},
        width);
    go(location);
  }
  // A second admin of the league, signed up before Alan signs back in.
  QString secondAdmin(const QString& name) {
    // The last sign-in decides who views the page, so Alan signs in again once the uid is known.
    // Call this before open.
    const QString uid = harness.signIn(name.toLower());
    harness.signIn("alan");
    leagues.set("organizations/o1/admins/" + uid,
                {{"uid", uid}, {"displayName", name}, {"role", "admin"}, {"joinedAt", leagues.stamp(0)}});
    return uid;
  }
  // Searches the page anew at each call, since a change to the list may replace its rows. Null
  // when the person has no row, which tests use before touching the row's buttons.
  QWidget* adminRow(const QString& uid) const {
    for (QWidget* row : page()->findChildren<QWidget*>("league_admin_row"))
      if (row->property("uid").toString() == uid) return row;
    return nullptr;
  }
  // Null when the page holds no widget of that type and object name.
  template <class W>
  W* named(const QString& name) const {
    return page()->findChild<W*>(name);
  }
  // Settles after the click, so the caller can check the outcome on its next line.
  void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    harness.settle();
  }
  // Reads the stored invites through the trusted side and not from the page, so an inert button
  // shows as an empty list.
  QStringList inviteEmails() {
    QStringList emails;
    const docdb::QuerySnapshot invites =
        harness.await(harness.trusted().collection("organizations/o1/pendingInvites").get());
    for (const docdb::DocumentSnapshot& invite : invites.docs()) emails << invite.data().at("email").toString();
    return emails;
  }
};

TEST(AdminsLabelsTest, CountLineAndWhoSeesTheActions) {
  EXPECT_EQ(adminCountLine(1, std::nullopt), "1 ADMIN");
  EXPECT_EQ(adminCountLine(3, QStringLiteral("Metro")), "3 ADMINS · METRO");
  // Actions need an owner looking at someone else's row, a row that is not the owner's, and no
  // action under way. The first case meets them all; each of the others breaks at least one, and
  // the last differs from the first only in the running action.
  const struct {
    bool viewerIsOwner, rowIsViewer;
    OrgAdminRole role;
    bool running, shows;
  } cases[] = {{true, false, OrgAdminRole::admin, false, true},
               {true, true, OrgAdminRole::owner, false, false},
               {true, false, OrgAdminRole::owner, false, false},
               {false, false, OrgAdminRole::admin, false, false},
               {true, false, OrgAdminRole::admin, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(showsAdminActions(c.viewerIsOwner, c.rowIsViewer, c.role, c.running), c.shows);
  }
}

// No address means the invite keeps the one it has: the same address gives none, a different one
// is passed on.
TEST(AdminsLabelsTest, ResendSendsAnAddressOnlyWhenItChanged) {
  const OrgPendingInvite invite{.code = "ABCD2345", .email = "dee@example.com", .kind = OrgInviteKind::admin};
  EXPECT_EQ(resendEmail(invite, "dee@example.com"), std::nullopt);
  EXPECT_EQ(resendEmail(invite, "eve@example.com"), "eve@example.com");
  // The code is trimmed and put in upper case before use, so it can be typed either way.
  EXPECT_EQ(workingJoinCode("  abcd2345 "), "ABCD2345");
}

TEST(AdminsLabelsTest, EachJoinErrorCodeHasItsMessage) {
  using platform::functions::FunctionsException;
  // Wraps a code and a server text as the exception that a failed call would leave.
  const auto message = [](QString code, QString text) {
    return joinErrorMessage(std::make_exception_ptr(FunctionsException(std::move(code), std::move(text))));
  };
  EXPECT_EQ(message("not-found", "x"), "That code doesn't match an invite.");
  EXPECT_EQ(message("deadline-exceeded", "x"), "That invite has expired - ask for a new one.");
  // This code shows the server's own text, while the two above replace "x" with a fixed message.
  EXPECT_EQ(message("permission-denied", "Archived."), "Archived.");
  // With no text from the server, a fixed message stands in for it.
  EXPECT_EQ(message("failed-precondition", ""), "That invite is no longer valid.");
  // An unlisted code hides its text behind the general message, and so does an exception of
  // another type.
  EXPECT_EQ(message("internal", "boom"), "That code couldn't be redeemed. Try again.");
  EXPECT_EQ(joinErrorMessage(std::make_exception_ptr(std::runtime_error("x"))),
            "That code couldn't be redeemed. Try again.");
}

TEST_F(AdminsScreensTest, TheOwnerSeesActionsOnlyOnOtherAdminsRows) {
  // Bob is stored without a display name, so his row has to fall back to "Admin". With Cy and the
  // owner that makes the three admins counted.
  leagues.set("organizations/o1/admins/bob", {{"uid", "bob"}, {"role", "admin"}, {"joinedAt", leagues.stamp(0)}});
  leagues.set("organizations/o1/admins/cy",
              {{"uid", "cy"}, {"displayName", "Cy"}, {"role", "admin"}, {"joinedAt", leagues.stamp(0)}});
  open("/organizations/o1/admins");
  EXPECT_TRUE(adminScreenTexts(page()).contains("3 ADMINS · METRO"));
  EXPECT_TRUE(adminScreenTexts(page()).contains("Admin")) << "bob has no display name";
  QStringList withActions;
  for (QWidget* row : page()->findChildren<QWidget*>("league_admin_row")) {
    if (row->findChild<QWidget*>("admin_actions_button")) withActions << row->property("uid").toString();
  }
  // Sorted because the test is about which rows carry the button, not about their order.
  withActions.sort();
  EXPECT_EQ(withActions, (QStringList{"bob", "cy"}));
}

// The owner hands the league to Bob through the row's actions; the rows
// then say who created the league and who was added, and the activity log
// lists the hand-over.
TEST_F(AdminsScreensTest, TheOwnerTransfersOwnershipAndTheRowsAndLogFollowWhoDidWhat) {
  // Added before the page opens, because the helper changes who is signed in.
  const QString bob = secondAdmin("Bob");
  open("/organizations/o1/admins");
  ASSERT_TRUE(adminRow(bob));
  platform::testing::click(adminRow(bob)->findChild<QWidget*>("admin_actions_button"));
  ui::SheetHost* actions = ui::SheetHost::topmost(&harness.root());
  ASSERT_TRUE(actions);
  platform::testing::click(actions->findChild<QWidget*>("admin_action_owner"));
  // The topmost host is asked for again: choosing the action brings up a confirmation, which is a
  // different sheet from the list of actions.
  auto* confirm = ui::SheetHost::topmost(&harness.root())->findChild<ui::ConfirmSheet*>();
  ASSERT_TRUE(confirm);
  EXPECT_TRUE(adminScreenTexts(confirm).contains("Make Bob the owner?"));
  platform::testing::click(confirm->confirmButton());
  harness.settle();

  // Checked in the league's document first, so the rows below are known to follow a change that
  // was really stored.
  EXPECT_EQ(harness.await(harness.trusted().doc("organizations/o1").get()).data().at("ownerUid").toString(), bob);
  ASSERT_TRUE(adminRow(bob) && adminRow(admin));
  // Bob's joinedAt was stamped with an offset of 0, so the date expected on his row is the
  // fixture's present day.
  const QString added = "Added " + core::formatMonthDayUpper(leagues.now());
  EXPECT_TRUE(adminScreenTexts(adminRow(bob)).contains(added))
      << adminScreenTexts(adminRow(bob)).join(" | ").toStdString();
  EXPECT_TRUE(adminScreenTexts(adminRow(bob)).contains("OWNER"));
  // Having created the league is separate from owning it: Alan's row keeps this line although his
  // role is now admin.
  EXPECT_TRUE(adminScreenTexts(adminRow(admin)).contains("Created this league")) << "the founder, now an admin";
  EXPECT_TRUE(adminScreenTexts(adminRow(admin)).contains("ADMIN · YOU"));
  EXPECT_TRUE(page()->findChildren<QWidget*>("admin_actions_button").isEmpty()) << "no longer the owner";

  go("/organizations/o1/activity");
  harness.settle();
  const QStringList log = adminScreenTexts(page());
  EXPECT_TRUE(log.contains("Transferred ownership")) << log.join(" | ").toStdString();
}

TEST_F(AdminsScreensTest, TheOwnerRemovesAnAdminAfterConfirming) {
  const QString cy = secondAdmin("Cy");
  open("/organizations/o1/admins");
  QWidget* row = adminRow(cy);
  ASSERT_TRUE(row);
  platform::testing::click(row->findChild<QWidget*>("admin_actions_button"));
  platform::testing::click(ui::SheetHost::topmost(&harness.root())->findChild<QWidget*>("admin_action_remove"));
  auto* confirm = ui::SheetHost::topmost(&harness.root())->findChild<ui::ConfirmSheet*>();
  ASSERT_TRUE(confirm);
  EXPECT_TRUE(adminScreenTexts(confirm).contains("Remove Cy?"));
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  // The admin document itself must be gone; the count line then falls back to the singular, with
  // only the owner left.
  EXPECT_FALSE(harness.await(harness.trusted().doc("organizations/o1/admins/" + cy).get()).exists());
  EXPECT_TRUE(adminScreenTexts(page()).contains("1 ADMIN · METRO"));

  go("/organizations/o1/activity");
  harness.settle();
  EXPECT_TRUE(adminScreenTexts(page()).contains("Removed admin"));
}

TEST_F(AdminsScreensTest, AnAdminWhoIsNotTheOwnerSeesNoActions) {
  // Overrides the fixture's roles: Alan becomes a plain admin and Bob the owner, so the viewer
  // fails the first condition for seeing actions.
  leagues.admin("o1", admin, "admin");
  leagues.set("organizations/o1/admins/bob", {{"uid", "bob"}, {"role", "owner"}, {"joinedAt", leagues.stamp(0)}});
  open("/organizations/o1/admins");
  EXPECT_EQ(page()->findChildren<QWidget*>("admin_actions_button").size(), 0);
  EXPECT_TRUE(adminScreenTexts(page()).contains(
      "Only the owner can remove an admin or hand the league over. You can leave it from league settings."));
}

TEST_F(AdminsScreensTest, AnInviteSendsTheTrimmedAddressAndAnotherReplacesTheCode) {
  open("/organizations/o1/admins");
  auto* field = named<ui::PavTextField>("org_admin_invite_email_field");
  auto* submit = named<ui::PavButton>("org_admin_invite_submit_button");
  // Spaces only trim to nothing, and the next address has no at sign. Both clicks must leave the
  // server without an invite.
  field->setText("   ");
  click(submit);
  field->setText("dee.example.com");
  click(submit);
  EXPECT_TRUE(inviteEmails().isEmpty()) << "no at sign: inert";

  field->setText("  dee@example.com ");
  click(submit);
  EXPECT_EQ(inviteEmails(), QStringList{"dee@example.com"});
  // The field is emptied once the invite is made, ready for the next address.
  EXPECT_EQ(field->text(), "");
  auto* code = named<QLabel>("org_admin_invite_code_text");
  ASSERT_NE(code, nullptr);
  const QString first = code->text();

  field->setText("eve@example.com");
  click(submit);
  // Looked up again, because the label found for the first invite may have been replaced.
  code = named<QLabel>("org_admin_invite_code_text");
  ASSERT_NE(code, nullptr);
  EXPECT_NE(code->text(), first);
  // The second code takes the first one's place and is not listed under it.
  EXPECT_EQ(page()->findChildren<QLabel*>("org_admin_invite_code_text").size(), 1);
}

TEST_F(AdminsScreensTest, PendingInvitesShowExpiredLastWithoutCopy) {
  // This invite is the older of the two but has no expiry, so it counts as open. The newer one
  // expired before now and still comes last: expiry outweighs age in the order.
  leagues.set("organizations/o1/pendingInvites/i1", {{"code", "OPENCDE2"},
                                                     {"kind", "admin"},
                                                     {"createdBy", admin},
                                                     {"email", "dee@example.com"},
                                                     {"createdAt", leagues.stamp(-60)},
                                                     {"claimed", false}});
  leagues.set("organizations/o1/pendingInvites/i2", {{"code", "GNECDE22"},
                                                     {"kind", "team"},
                                                     {"createdBy", admin},
                                                     {"createdAt", leagues.stamp(0)},
                                                     {"expiresAt", leagues.stamp(-1)},
                                                     {"claimed", false}});
  open("/organizations/o1/invites");
  // The checks by index rely on the rows being created in the order they are shown.
  const QList<QWidget*> rows = page()->findChildren<QWidget*>("pending_invite_row");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]->property("code").toString(), "OPENCDE2");
  EXPECT_EQ(rows[1]->property("code").toString(), "GNECDE22");
  EXPECT_NE(rows[0]->findChild<QWidget*>("invite_copy"), nullptr);
  EXPECT_NE(rows[0]->findChild<QWidget*>("invite_resend"), nullptr);
  EXPECT_EQ(rows[1]->findChild<QWidget*>("invite_copy"), nullptr) << "expired";
  // The second invite is of kind "team" and has no address, so there is nobody to send it to
  // again.
  EXPECT_EQ(rows[1]->findChild<QWidget*>("invite_resend"), nullptr) << "a league code";
  EXPECT_TRUE(adminScreenTexts(rows[1]).contains("Expired"));
  const auto* code = rows[0]->findChild<QLabel*>("org_invite_row_code");
  ASSERT_NE(code, nullptr) << "the wide row's code is text one can select";
  EXPECT_EQ(code->text(), "OPENCDE2");
  EXPECT_TRUE(code->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

// The page is built before it is laid out at its final width, and the
// window may narrow while staying wide: the column follows, so the rows do
// not keep the margins of the first width and cut their labels.
TEST_F(AdminsScreensTest, PendingInvitesCentreTheirColumnAtEveryWidth) {
  leagues.set("organizations/o1/pendingInvites/i1", {{"code", "OPENCDE2"},
                                                     {"kind", "admin"},
                                                     {"createdBy", admin},
                                                     {"email", "dee@example.com"},
                                                     {"createdAt", leagues.stamp(0)},
                                                     {"claimed", false}});
  open("/organizations/o1/invites", 1400);
  // The row's left edge in the page's coordinates, or -1 when there is no row, which matches none
  // of the expected margins.
  const auto rowLeft = [this] {
    const QWidget* row = page()->findChild<QWidget*>("pending_invite_row");
    return row ? row->mapTo(page(), QPoint()).x() : -1;
  };
  // The column is 960 wide and centred, which leaves 220 on each side.
  EXPECT_EQ(rowLeft(), (1400 - 960) / 2);
  harness.root().resize(1000, 800);
  harness.settle();
  // Centring alone would leave only 20 here, so the least margin of 32 applies.
  EXPECT_EQ(rowLeft(), 32) << "a 960-wide column in a 1000-wide page keeps the least margin";
  harness.root().resize(1100, 800);
  harness.settle();
  // Here centring gives 70, above the least margin, so the column must move again after having
  // been held at 32.
  EXPECT_EQ(rowLeft(), (1100 - 960) / 2);
}

// Resending an invite renders the list again (the action runs, the invite
// moves to the top): the page stays where it was scrolled.
TEST_F(AdminsScreensTest, ResendingAnInviteKeepsThePageWhereItWas) {
  // Each invite is stamped a little earlier than the one before, so they are listed from CODE0XYZ
  // to CODE5XYZ and the row at index 2 is CODE2XYZ.
  for (int i = 0; i < 6; ++i) {
    leagues.set(QStringLiteral("organizations/o1/pendingInvites/i%1").arg(i),
                {{"code", QStringLiteral("CODE%1XYZ").arg(i)},
                 {"kind", "admin"},
                 {"createdBy", admin},
                 {"email", QStringLiteral("a%1@example.com").arg(i)},
                 {"createdAt", leagues.stamp(-10 - i)},
                 {"claimed", false}});
  }
  open("/organizations/o1/invites", 700);
  auto* scroll = page()->findChild<QScrollArea*>();
  ASSERT_TRUE(scroll);
  // A page with nothing to scroll would stay at 0 whatever happened, and the last check would
  // prove nothing.
  ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the list is taller than the page";
  const QList<QWidget*> rows = page()->findChildren<QWidget*>("pending_invite_row");
  ASSERT_EQ(rows.size(), 6);
  platform::testing::click(rows[2]->findChild<QWidget*>("invite_resend"));
  QWidget* send = ui::SheetHost::topmost(&harness.root())->findChild<QWidget*>("resend_invite_button");
  ASSERT_TRUE(send);
  platform::testing::click(send);
  harness.settle();
  // The rows are fetched again, as the list has been rendered anew since the first lookup.
  EXPECT_EQ(page()->findChildren<QWidget*>("pending_invite_row").front()->property("code").toString(), "CODE2XYZ")
      << "the resent invite comes first";
  // The page was never scrolled, so its place is the top; a jump while the rows are replaced would
  // show as another value.
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
}

TEST_F(AdminsScreensTest, JoiningWithAnAdminCodeOpensTheLeague) {
  leagues.set("organizations/o1/pendingInvites/i1", {{"code", "JXKNCDE2"},
                                                     {"kind", "admin"},
                                                     {"createdBy", "x"},
                                                     {"createdAt", leagues.stamp(0)},
                                                     {"claimed", false}});
  // Joining starts from the code alone, and this document leads from it to the league and to the
  // invite within it.
  leagues.set("orgInviteCodes/JXKNCDE2", {{"orgId", "o1"}, {"inviteId", "i1"}});
  // Signed in before the page opens, so it is dee and not Alan who redeems the code.
  const QString dee = harness.signIn("dee");
  open("/organizations/join?code=abc", 600);
  auto* field = named<ui::PavTextField>("join_organization_code");
  auto* submit = named<ui::PavButton>("join_organization_submit");
  // The code in the link's query fills the field as it was given.
  EXPECT_EQ(field->text(), "abc");
  click(submit);
  EXPECT_EQ(router->routeName(), "join-organization") << "3 characters keep Join inert";
  // The spaces and lower case are deliberate: the typed text has to be normalised to JXKNCDE2 to
  // match the stored code.
  field->setText("  jxkncde2 ");
  click(submit);
  harness.settle();
  // Reports the controller's own error first, so a refused code explains itself before the route
  // check fails.
  const auto joined = harness.container().read(joinOrganizationProvider);
  if (joined.hasError()) ADD_FAILURE() << qPrintable(joined.error()->message());
  EXPECT_EQ(router->routeName(), "league");
  // An invite of kind "admin" gives dee an admin document in the league, which opening the page
  // alone would not prove.
  EXPECT_TRUE(harness.await(harness.trusted().doc("organizations/o1/admins/" + dee).get()).exists());
}

}  // namespace
}  // namespace qv::leagues
