// The invite screen and the team settings' invite section on the real
// views against the database and backend: the roles offered per role, the
// e-mail check gating "Send invite", codes without addresses, the issued
// code's actions, and the section sharing the held code.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/invite_share_provider.h"
#include "features/teams/views/invites/invite_code_card.h"
#include "features/teams/views/invites/invite_screen.h"
#include "features/teams/views/invites/team_invite_section.h"
#include "features/teams/views/members/membership_fixture.h"
#include "features/teams/views/members/role_chooser.h"
#include "features/teams/views/pending_invites/pending_invites_list.h"
#include "platform/device/testing/recording_share_service.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

// Opens the real invite page with a recording share service in place of the device's. Tests read
// the shared texts from shares and can set the result it reports.
class InviteScreenTest : public testing::MembershipScreenTest {
 protected:
  InviteScreenTest()
      : MembershipScreenTest(
            {}, {inviteShareServiceProvider.overrideWithValue(static_cast<platform::device::ShareService*>(&shares))}) {
  }

  void openInviteScreen() {
    // The empty page lies beneath the invite page, so closing has something to pop to. The roster
    // route is registered because it is the named fallback of close().
    showPage([] { return new QWidget; }, {{.path = "/teams/:teamId/invite", .name = "invite", .builder = invitePage()},
                                          testing::labelledRoute("/teams/:teamId/roster", "roster")});
    push("/teams/t1/invite");
  }
  InviteScreen* screen() const { return shown<InviteScreen>(); }
  // The button's state is read by whether it carries an action at all.
  bool sendEnabled() const { return screen()->sheet()->submitButton()->hasAction(); }
  void type(const QString& text) {
    // Key clicks insert at the cursor, so without clearing, each sample would be appended to the
    // one before. Real key events are used so that every character goes through the field's
    // onChanged.
    screen()->emailField()->lineEdit()->clear();
    QTest::keyClicks(screen()->emailField()->lineEdit(), text);
  }
  QString submitLabel() const { return screen()->sheet()->submitButton()->label(); }
  // The stored invites, each as its role and address ("-" for none).
  QStringList storedInvites() {
    QStringList invites;
    const auto snapshot = harness.await(harness.trusted().collection("teams/t1/pendingInvites").get());
    for (const auto& document : snapshot.docs()) {
      const docdb::Map data = document.data();
      const auto email = data.find("email");
      const bool mailed = email != data.end() && email->second.type() == docdb::ValueType::String;
      invites << data.at("role").toString() + " " + (mailed ? email->second.toString() : QString("-"));
    }
    return invites;
  }

  platform::device::RecordingShareService shares;
};

// The screen stays open for the whole table while the membership under it is rewritten, so this
// also covers the role list following a live change. The selected role must remain player
// throughout, even for a player, who is offered nothing.
TEST_F(InviteScreenTest, EachRoleOffersTheRolesItMayGive) {
  const struct {
    const char* role;
    QList<TeamRole> offered;
  } cases[] = {
      {"admin", {TeamRole::coach, TeamRole::admin, TeamRole::captain, TeamRole::player}},
      {"coach", {TeamRole::coach, TeamRole::captain, TeamRole::player}},
      {"captain", {TeamRole::captain, TeamRole::player}},
      {"player", {}},
  };
  const QString me = joinTeamAs("ada", "admin");
  openInviteScreen();
  for (const auto& c : cases) {
    // Writing the same member again replaces the role from the previous case; settling lets the
    // watch deliver it and the screen render before the checks.
    seed.member("t1", me, c.role, {{"displayName", "ada"}});
    harness.settle();
    EXPECT_EQ(screen()->roleChooser()->roles(), c.offered) << c.role;
    EXPECT_EQ(screen()->chosenRole(), TeamRole::player) << c.role;
  }
}

// Follows one email invite from gated button to closed page: rejected addresses, issue, mail, the
// issued view with its copy action, and Done.
TEST_F(InviteScreenTest, SendInviteWaitsForAnAddressThatLooksRightAndMailsIt) {
  joinTeamAs("ada", "admin");
  openInviteScreen();
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->mode(), InviteMode::email);
  EXPECT_EQ(submitLabel(), "Send invite");
  EXPECT_FALSE(sendEnabled());
  for (const char* bad : {"sam", "sam@example", "sam lee@example.com", "@example.com", "sam@@example.com"}) {
    type(bad);
    EXPECT_FALSE(sendEnabled()) << bad;
  }
  // The surrounding spaces are deliberate. The check has to accept them, and the stored address
  // below shows that submit trimmed them.
  type("  sam.lee@example.com ");
  EXPECT_TRUE(sendEnabled());
  tap(screen()->roleChooser()->pill(TeamRole::captain));
  tap(screen()->sheet()->submitButton());

  // Comparing the whole list also proves that a single tap stored exactly one invite, with the
  // role picked by the pill and not the default.
  EXPECT_EQ(storedInvites(), QStringList{"captain sam.lee@example.com"});
  EXPECT_EQ(inviteMailsTo("sam.lee@example.com").size(), 1);
  ASSERT_NE(screen()->codeCard(), nullptr);
  EXPECT_EQ(screen()->codeCard()->limits(), "EXPIRES IN 14 DAYS");
  EXPECT_EQ(screen()->description(),
            "Invite emailed to sam.lee@example.com. It's good for one join, within 14 days - cancel it any time from "
            "Pending invites.");
  // The composing widgets are gone once an invite is held, and their accessors must report null
  // instead of the old sheet's widgets.
  EXPECT_EQ(screen()->emailField(), nullptr);
  EXPECT_EQ(screen()->roleChooser(), nullptr);
  tap(screen()->followUpButton());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), screen()->codeCard()->code());
  EXPECT_EQ(snackbar(), "Code copied");
  EXPECT_EQ(submitLabel(), "Done");
  tap(screen()->sheet()->submitButton());
  // Done pops the invite page, which uncovers the empty page placed beneath it.
  EXPECT_EQ(location(), "/page");
}

// Goes from a typed address to code mode, then through issuing, sharing and copying the code.
TEST_F(InviteScreenTest, ACodeNeverCarriesAnAddressAndIsSharedWithItsLink) {
  joinTeamAs("ada", "coach");
  openInviteScreen();
  // A valid address is typed first on purpose: the screen keeps it in memory across the switch, so
  // the "-" in the stored invite shows that submit left it out.
  type("sam@example.com");
  tap(screen()->modePill(InviteMode::code));
  EXPECT_EQ(screen()->mode(), InviteMode::code);
  EXPECT_EQ(submitLabel(), "Generate a code");
  EXPECT_EQ(screen()->emailField(), nullptr);
  // Code mode needs no address, so the button is enabled at once.
  EXPECT_TRUE(sendEnabled());
  EXPECT_TRUE(screen()->description().startsWith("Generate a code - anyone with it"));
  tap(screen()->sheet()->submitButton());

  EXPECT_EQ(storedInvites(), QStringList{"player -"});
  const QString code = screen()->codeCard()->code();
  EXPECT_EQ(code.size(), 8);
  EXPECT_EQ(screen()->codeCard()->limits(), "50 USES · 14 DAYS");
  EXPECT_TRUE(screen()->description().startsWith("Works up to 50 times"));
  tap(screen()->followUpButton());
  ASSERT_EQ(shares.texts.size(), 1u);
  EXPECT_EQ(shares.texts[0].text, inviteShareText(code, "Rovers"));
  EXPECT_EQ(shares.texts[0].subject, "Join Rovers on Quorvale");
  EXPECT_EQ(submitLabel(), "Copy code");
  // With a code held, the same submit button copies it. The clipboard is compared with the code
  // read earlier, so issuing a new one would fail here.
  tap(screen()->sheet()->submitButton());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
  EXPECT_EQ(snackbar(), "Code copied");
}

// A player is offered no roles, yet the form can still be submitted with the default one, and the
// refusal comes from issuing. No invite is held afterwards, so the form stays, with its text and
// an enabled button ready for another try.
TEST_F(InviteScreenTest, APlayerInvitesAsPlayerAndTheRefusalLeavesTheFormAsItWas) {
  joinTeamAs("pat2", "player");
  openInviteScreen();
  EXPECT_EQ(screen()->roleChooser()->roles(), QList<TeamRole>{});
  type("sam@example.com");
  tap(screen()->sheet()->submitButton());
  // Only the presence of a message is checked, not its wording.
  EXPECT_FALSE(snackbar().isEmpty());
  EXPECT_EQ(screen()->codeCard(), nullptr);
  EXPECT_EQ(screen()->emailField()->text(), "sam@example.com");
  EXPECT_TRUE(sendEnabled());
  EXPECT_EQ(storedInvites(), QStringList{});
}

// Covers the held code being shared between two views: it is issued on the invite page and must
// appear in the settings section both under that page and after it is gone.
TEST_F(InviteScreenTest, TheSettingsSectionShowsTheHeldCodeAndCopiesItWithItsOwnWords) {
  joinTeamAs("ada", "admin");
  TeamInviteSection* section = nullptr;
  showPage([&] { return section = new TeamInviteSection("t1", "Rovers", false); },
           {{.path = "/teams/:teamId/invite", .name = "invite", .builder = invitePage()}});
  EXPECT_EQ(section->shownCode(), "No code yet");
  EXPECT_EQ(section->copyButton(), nullptr);
  tap(section->inviteButton());
  ASSERT_EQ(location(), "/teams/t1/invite");
  tap(screen()->modePill(InviteMode::code));
  tap(screen()->sheet()->submitButton());
  const QString code = screen()->codeCard()->code();
  // The section is still alive beneath the invite page and already shows the code before anything
  // is popped.
  EXPECT_EQ(section->shownCode(), code);
  router->pop();
  harness.settle();
  // Popping removes the invite screen and its watch on the provider. The code survives because the
  // section is still using it.
  EXPECT_EQ(section->shownCode(), code) << "the section keeps the controller";
  tap(section->copyButton());
  // The section has its own wording; the invite screen says "Code copied" for the same action.
  EXPECT_EQ(snackbar(), "Invite code copied");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
  tap(section->shareButton());
  ASSERT_EQ(shares.texts.size(), 1u);
  EXPECT_TRUE(shares.texts[0].text.endsWith(joinLinkFor(code)));

  tap(section->pendingInvitesButton());
  auto* list = sheetContent<PendingInvitesList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rows().size(), 1u);
}

// Nothing is issued here: the code shown has to be found among invites already stored for the
// team.
TEST_F(InviteScreenTest, TheSettingsSectionShowsTheTeamsOpenCodeMadeBefore) {
  joinTeamAs("ada", "admin");
  const auto invite = [&](const QString& code, int daysLeft, std::optional<QString> email, const QString& role) {
    docdb::Map data{{"code", code},
                    {"role", role},
                    {"createdAt", testing::stamp(seed.now())},
                    {"expiresAt", testing::stamp(seed.now().addDays(daysLeft))},
                    {"claimed", false}};
    if (email) data.insert_or_assign("email", *email);
    seed.set("teams/t1/pendingInvites/" + code, std::move(data));
  };
  // Only the first may be shown. Each of the others differs from it in one respect besides its
  // code: expired a day ago, tied to an address, or granting the coach role.
  invite("OPENCODE", 10, std::nullopt, "player");
  invite("GONECODE", -1, std::nullopt, "player");
  invite("MAILCODE", 10, QString("lee@example.com"), "player");
  invite("COACHCOD", 10, std::nullopt, "coach");
  TeamInviteSection* section = nullptr;
  showPage([&] { return section = new TeamInviteSection("t1", "Rovers", false); });
  EXPECT_EQ(section->shownCode(), "OPENCODE");
  ASSERT_NE(section->shareButton(), nullptr);
  // Where sharing is a copy (a desktop), the tap says so.
  shares.result = platform::device::ShareResult::copied;
  tap(section->shareButton());
  EXPECT_EQ(snackbar(), "Invite link copied");
}

}  // namespace
}  // namespace qv::teams
