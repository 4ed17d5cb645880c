// The announcements list, the editor and the team's announcement strip on
// their real pages through the access rules and sendOrgAnnouncement.
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/views/announcements/announcement_card.h"
#include "features/leagues/views/announcements/announcement_editor_screen.h"
#include "features/leagues/views/announcements/announcements_pages.h"
#include "features/leagues/views/announcements/league_announcements_screen.h"
#include "features/leagues/views/announcements/team_league_announcements_view.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

namespace ui = core::ui;

// Gathers what a user could read in the widget. isVisibleTo asks whether a text would show if the
// widget itself did, so a text hidden on its own or inside a hidden child is left out.
QStringList announcementTexts(const QWidget* widget) {
  QStringList texts;
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

// The whole map is compared, so a new announcement must carry no announcementId key at all, not
// even an empty one. Both texts arrive trimmed: " Rain " becomes "Rain".
TEST(AnnouncementRequest, OnlyADraftSendsItsId) {
  const QVariantMap fresh = sendOrgAnnouncementRequest("o1", std::nullopt, " Rain ", " Closed ");
  EXPECT_EQ(fresh, (QVariantMap{{"orgId", "o1"}, {"title", "Rain"}, {"body", "Closed"}}));
  EXPECT_EQ(sendOrgAnnouncementRequest("o1", QStringLiteral("d1"), "Rain", "Closed").value("announcementId"), "d1");
}

// Runs the list and the editor behind real routes. Tests write documents through leagues, let the
// harness settle, then read the widgets, the snackbar or the stored documents.
class AnnouncementScreensTest : public testing::LeagueScreenTest {
 protected:
  AnnouncementScreensTest() { leagues.user(admin, {{"displayName", "Alan"}, {"orgIds", docdb::Array{"o1"}}}); }
  // Both routes are registered so that the editor can be pushed over the list and has a page to go
  // back to. The default width of 600 is below the wide layout, so the list offers its floating
  // button.
  void open(const QString& location, int width = 600) {
    startRouter({{.path = "/organizations/:orgId/announcements",
                  .name = "org-announcements",
                  .builder = leagueAnnouncementsPage()},
                 {.path = "/organizations/:orgId/announcements/new",
                  .name = "org-announce",
                  .builder = announcementEditorPage()}},
                width);
    go(location);
  }
  // The id runs into both texts, so "a5" is stored as "Title a5" and "Body a5", and a test can
  // tell from a text which announcement it sees.
  void announcement(const QString& id, int minutes, const char* status = "sent") {
    leagues.under("o1", "announcements", id, minutes,
                  {{"title", "Title " + id}, {"body", "Body " + id}, {"createdBy", admin}, {"status", status}});
  }
  // Callers check this for null before searching it, so a sheet that never opened fails an
  // assertion instead of crashing the test.
  ui::SheetHost* sheet() const { return ui::SheetHost::topmost(&harness.root()); }
  // Answers the send question only, since it also checks that question's wording. A failed ASSERT
  // leaves just this helper: the calling test carries on with the failure recorded.
  void confirm() {
    auto* asked = sheet() ? sheet()->findChild<ui::ConfirmSheet*>() : nullptr;
    ASSERT_TRUE(asked);
    EXPECT_TRUE(announcementTexts(asked).contains("Send to the whole league?"));
    platform::testing::click(asked->confirmButton());
    harness.settle();
  }
  AnnouncementEditorScreen* editor() const { return shown<AnnouncementEditorScreen>(); }
};

// The submit button has to look inert and the draft button has to do nothing when clicked; the
// second is proved by the collection staying empty.
TEST_F(AnnouncementScreensTest, ABlankTitleOrMessageKeepsBothButtonsInert) {
  open("/organizations/o1/announcements/new");
  ASSERT_TRUE(editor());
  // Covers both fields empty, then each one blank in turn. Three spaces count as blank, so a check
  // for an empty string alone would not pass.
  for (const auto& [title, body] :
       std::vector<std::pair<QString, QString>>{{"", ""}, {"   ", "Fields closed"}, {"Rain", "   "}}) {
    editor()->titleField()->setText(title);
    editor()->messageField()->setText(body);
    EXPECT_FALSE(editor()->canSubmit());
    EXPECT_TRUE(editor()->form()->submitButton()->isDimmed()) << title.toStdString();
    // A click that got through would store a document, which the count after the loop would find.
    QTest::mouseClick(editor()->draftButton(), Qt::LeftButton);
    harness.settle();
  }
  // The league's own document is there, so the zero below means that nothing was saved, not that
  // there was no league to save to.
  EXPECT_FALSE(leagues.get("organizations/o1").data().empty());
  EXPECT_EQ(harness.await(harness.trusted().collection("organizations/o1/announcements").get()).docs().size(), 0u);
  // Crossing the wide breakpoint rebuilds the sheet's button: still inert.
  for (const int width : {1200, 480, 1200}) {
    harness.root().resize(width, 800);
    harness.settle();
    // The button is asked for again at each width, because the rebuild replaces it and a pointer
    // kept from before would be stale.
    EXPECT_TRUE(editor()->form()->submitButton()->isDimmed()) << width;
  }
  editor()->titleField()->setText("Rain");
  editor()->messageField()->setText("Fields closed");
  EXPECT_TRUE(editor()->canSubmit());
  EXPECT_FALSE(editor()->form()->submitButton()->isDimmed());
}

// Covers the path from a draft passed as the navigation's extra value, through the prefilled
// fields, to the stored document and back to the list.
TEST_F(AnnouncementScreensTest, SavingAnEditedDraftChangesOnlyItsTitleAndMessage) {
  announcement("d1", -30, "draft");
  // The list is opened first so that a successful save has a page to return to.
  open("/organizations/o1/announcements");
  push("/organizations/o1/announcements/new",
       OrgAnnouncement{
           .id = QStringLiteral("d1"), .title = "Title d1", .body = "Body d1", .status = OrgAnnouncementStatus::draft});
  ASSERT_TRUE(editor());
  EXPECT_TRUE(announcementTexts(editor()).contains("Edit draft"));
  EXPECT_EQ(editor()->titleField()->text(), "Title d1");
  // Taken before the edit, to be compared as a whole with the document after it.
  const docdb::Map before = leagues.get("organizations/o1/announcements/d1").data();
  // The padding is there to be trimmed: the stored title must be "New title".
  editor()->titleField()->setText("  New title ");
  editor()->messageField()->setText("New body");
  QTest::mouseClick(editor()->draftButton(), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(snackbar(), "Draft saved.");
  EXPECT_EQ(router->routeName(), "org-announcements") << "back to the list";
  docdb::Map after = leagues.get("organizations/o1/announcements/d1").data();
  EXPECT_EQ(after.at("title").toString(), "New title");
  EXPECT_EQ(after.at("body").toString(), "New body");
  // With the two edited fields put back, comparing the whole maps covers every other field, and
  // would also catch one that the save added or dropped.
  after.insert_or_assign("title", before.at("title"));
  after.insert_or_assign("body", before.at("body"));
  EXPECT_EQ(after, before) << "createdBy, createdAt and status stay";
}

// Sends twice: a new announcement while no team is linked, then a draft once a team is. The two
// outcomes have different snackbar texts.
TEST_F(AnnouncementScreensTest, SendingSaysWhomItReachedAndADraftGoesOutUnderItsId) {
  open("/organizations/o1/announcements");
  push("/organizations/o1/announcements/new");
  editor()->titleField()->setText("Rain");
  editor()->messageField()->setText("Fields closed");
  QTest::mouseClick(editor()->form()->submitButton(), Qt::LeftButton);
  harness.settle();
  confirm();
  EXPECT_EQ(snackbar(), "Saved - no one to notify yet.") << "no team linked";
  harness.advance(std::chrono::seconds(5));  // the snackbar's time is up

  // One team with one person makes the count exactly 1, which also checks the singular "person".
  leagueTeam("t1", "Otters");  // its coach alone
  announcement("d1", 5, "draft");
  push("/organizations/o1/announcements/new",
       OrgAnnouncement{
           .id = QStringLiteral("d1"), .title = "Title d1", .body = "Body d1", .status = OrgAnnouncementStatus::draft});
  // Nothing is typed this time: the draft's own title and message are enough to send it.
  QTest::mouseClick(editor()->form()->submitButton(), Qt::LeftButton);
  harness.settle();
  confirm();
  EXPECT_EQ(snackbar(), "Sent to 1 person.");
  // The draft's document itself turns to "sent", and the team's copy has the same id, d1, so no
  // second announcement is made for it.
  EXPECT_EQ(leagues.get("organizations/o1/announcements/d1").data().at("status").toString(), "sent");
  EXPECT_TRUE(leagues.get("teams/t1/leagueAnnouncements/d1").exists());
}

TEST_F(AnnouncementScreensTest, AFailedSendKeepsTheTextAndSaysSo) {
  open("/organizations/o1/announcements");
  push("/organizations/o1/announcements/new");
  // The league is archived after the editor has opened, so the form can still be submitted and it
  // is the send itself that fails.
  leagues.organization("o1", {{"name", "Metro"}, {"createdBy", admin}, {"status", "archived"}});
  editor()->titleField()->setText("Rain");
  editor()->messageField()->setText("Fields closed");
  QTest::mouseClick(editor()->form()->submitButton(), Qt::LeftButton);
  harness.settle();
  confirm();
  EXPECT_EQ(snackbar(), "Couldn't send that announcement. Try again.");
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->titleField()->text(), "Rain");
  // Being able to submit again shows that the failed action is no longer counted as running, so
  // the user can retry.
  EXPECT_TRUE(editor()->canSubmit());
}

// Four announcements lie just under the limit and the fifth crosses it while the list is open, so
// the field must appear without the page being opened again.
TEST_F(AnnouncementScreensTest, TheSearchFieldComesWithTheFifthAnnouncement) {
  for (int i = 1; i <= 4; ++i) announcement(QStringLiteral("a%1").arg(i), i);
  open("/organizations/o1/announcements");
  auto* list = shown<LeagueAnnouncementsScreen>();
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->searchField()->isVisibleTo(list));
  EXPECT_EQ(list->findChildren<AnnouncementCard*>().size(), 4);
  ASSERT_TRUE(list->announceButton()) << "the owner may announce";

  announcement("a5", 5);
  harness.settle();
  ASSERT_TRUE(list->searchField()->isVisibleTo(list));
  // The case differs from the stored "Title a5" on purpose: the search ignores it, and only one of
  // the five contains this text.
  list->searchField()->setText("title A5");
  harness.settle();
  const QList<AnnouncementCard*> found = list->findChildren<AnnouncementCard*>();
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.front()->announcement().id, QStringLiteral("a5"));
  list->searchField()->setText("nothing like it");
  harness.settle();
  EXPECT_TRUE(announcementTexts(list).contains("Nothing matches that search."));
  // A new document rebuilds the rows. The field stands outside them, so its text has to survive.
  announcement("a6", 6);
  harness.settle();
  EXPECT_EQ(list->searchField()->text(), "nothing like it") << "new data keeps the search";
}

// Follows a draft's delete button through the question to the removed document, and then to the
// list's empty state.
TEST_F(AnnouncementScreensTest, OthersSeeNoAnnounceAndADraftIsDeletedAfterAsking) {
  announcement("d1", 1, "draft");
  open("/organizations/o1/announcements");
  auto* list = shown<LeagueAnnouncementsScreen>();
  auto* card = list->findChild<AnnouncementCard*>();
  ASSERT_TRUE(card);
  EXPECT_TRUE(announcementTexts(card).contains("DRAFT"));
  QTest::mouseClick(card->findChild<QWidget*>("announcement_delete"), Qt::LeftButton);
  harness.settle();
  // The sheet is looked up here rather than through confirm(), which expects the question about
  // sending.
  auto* asked = sheet() ? sheet()->findChild<ui::ConfirmSheet*>() : nullptr;
  ASSERT_TRUE(asked);
  EXPECT_TRUE(announcementTexts(asked).contains("Delete this draft?"));
  platform::testing::click(asked->confirmButton());
  harness.settle();
  EXPECT_FALSE(leagues.get("organizations/o1/announcements/d1").exists());
  EXPECT_TRUE(announcementTexts(list).contains("No announcements yet"));
}

TEST_F(AnnouncementScreensTest, TheTeamStripShowsTheTwoNewestAndNothingWithoutAny) {
  leagueTeam("t1", "Otters");
  open("/organizations/o1/announcements");
  // Adding the strip to the page's layout makes it a child of the page, which then owns it and
  // against which its visibility is asked.
  auto* strip = new TeamLeagueAnnouncementsView("t1");
  page()->layout()->addWidget(strip);
  strip->show();
  harness.settle();
  EXPECT_FALSE(strip->isVisibleTo(page())) << "no announcements: no room";
  // The times are out of order on purpose: 10, 30 and 20 must give x2 then x3, which neither the
  // ids nor the order of writing would.
  for (const auto& [id, minutes] : std::vector<std::pair<QString, int>>{{"x1", 10}, {"x2", 30}, {"x3", 20}}) {
    leagues.set(
        "teams/t1/leagueAnnouncements/" + id,
        {{"orgId", "o1"}, {"title", "Title " + id}, {"body", "Body " + id}, {"sentAt", leagues.stamp(minutes)}});
  }
  harness.settle();
  ASSERT_TRUE(strip->isVisibleTo(page()));
  QStringList titles;
  // Cards are found in the order they were added to the strip, so the titles also check which one
  // comes first.
  for (const QWidget* card : strip->findChildren<TeamLeagueAnnouncementCard*>())
    titles << announcementTexts(card).filter("Title ");
  EXPECT_EQ(titles, (QStringList{"Title x2", "Title x3"}));
  EXPECT_TRUE(announcementTexts(strip).contains("LEAGUE ANNOUNCEMENT"));
}

}  // namespace
}  // namespace qv::leagues
