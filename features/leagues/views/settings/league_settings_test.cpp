// The league settings hub on the real pages through the access rules: its
// details and their sheets, the public link, leaving, archiving and
// deleting.
#include <QClipboard>
#include <QGuiApplication>

#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/option_picker_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/state/org_settings_actions.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "features/leagues/views/home/league_home_screen.h"
#include "features/leagues/views/settings/league_details_section.h"
#include "features/leagues/views/settings/league_lifecycle_sections.h"
#include "features/leagues/views/settings/league_public_link.h"
#include "features/leagues/views/settings/league_settings_parts.h"
#include "features/leagues/views/settings/league_settings_screen.h"
#include "features/leagues/views/settings/league_settings_sheets.h"
#include "platform/testing/input/real_input.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;
namespace ui = core::ui;

// Visibility is asked relative to the given widget, so texts inside hidden parts are left out even
// when the widget itself is not on screen.
QStringList textsOf(const QWidget* widget) {
  QStringList texts;
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

// Nothing is put between the segments, so the " · " separators a test expects must come from the
// segments' own text.
QString joined(const std::vector<ui::EyebrowSegment>& segments) {
  QString text;
  for (const ui::EyebrowSegment& segment : segments) text += segment.text;
  return text;
}

// Fixture with one league, o1, that has two admins: alan, who owns it, and bob, who does not.
// Tests act through the real pages and then check both the screen and the stored documents.
class LeagueSettingsTest : public testing::LeagueScreenTest {
 protected:
  LeagueSettingsTest() {
    bob = harness.signIn("bob");
    leagues.admin("o1", bob, "admin");
    leagues.user(bob, {{"displayName", "Bob"}, {"orgIds", docdb::Array{"o1"}}});
    // Signing in again switches the user, so bob's records are made first and each test starts as
    // alan unless it signs in someone else.
    harness.signIn("alan");
    myLeagues({"o1"});
  }
  // The settings on their own page as `name`, `width` wide.
  void openSettings(const QString& name = QStringLiteral("alan"), int width = 600) {
    harness.signIn(name);
    startLeague(width, "/organizations/o1/settings");
  }
  // Reads the stored document, not what the page shows, so a test can tell a write from a mere
  // change on screen.
  docdb::Map league() { return leagues.get("organizations/o1").data(); }
  LeagueDetailsSection* details() const { return page()->findChild<LeagueDetailsSection*>(); }
  ui::PavListRow* detailsRow(const QString& label) const { return details() ? details()->row(label) : nullptr; }
  // A failed assertion here leaves only this helper, not the test that called it. Settling
  // afterwards lets the sheet, write or move that the tap started finish before the next check.
  void tap(ui::Pressable* target) {
    ASSERT_TRUE(target);
    platform::testing::click(target);
    harness.settle();
  }
  ui::SheetHost* sheet() const { return ui::SheetHost::topmost(&harness.root()); }
  template <class W>
  W* inSheet() const {
    // Null both when no sheet is open and when the top one holds no such widget, which lets tests
    // use it to check that a sheet has closed.
    return sheet() ? sheet()->findChild<W*>() : nullptr;
  }
  LeagueActionCard* card(const char* name) const { return page()->findChild<LeagueActionCard*>(name); }
  // How often the settings controller changed state since the last call.
  int actionsRun() {
    // Reading resets the count, so a bare call drops what earlier steps caused. One action may
    // change the state more than once; tests therefore only ask whether the count is zero.
    const int runs = m_changes;
    m_changes = 0;
    return runs;
  }
  // Lets every snackbar shown or queued run out.
  void clearSnackbars() {
    // At most ten rounds of five seconds, 50 seconds in all, so a snackbar that never leaves
    // cannot hang the test.
    for (int i = 0; i < 10 && messenger->current(); ++i) harness.advance(std::chrono::seconds(5));
  }
  // Counting starts here and lasts as long as the fixture holds the subscription; changes before
  // the call are not counted.
  void countActions() {
    m_counting =
        harness.container().listen(orgSettingsProvider("o1"), [this](const auto*, const auto&) { ++m_changes; });
  }

  // The user id signIn returned, which is also the id of bob's admin document under the league.
  QString bob;

 private:
  int m_changes = 0;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_counting;
};

// Calls the two text helpers directly, without a page, to cover counts of zero and one and values
// that are missing.
TEST(LeagueSettingsSummary, CountsTheTeamsAndTheAdminsOnceTheyLoad) {
  Organization league{.name = "Metro", .teamIds = {"t1"}};
  const auto full = leagueSettingsSummary(league, QStringLiteral("Spring"), 1);
  EXPECT_EQ(joined(full), "Metro · Spring · 1 team · 1 admin");
  // Three segments for four pieces of information: the season stands alone at index 1 so that it
  // can carry its own colour, and the teams and admins share the last one.
  ASSERT_EQ(full.size(), 3u);
  EXPECT_TRUE(full[1].color) << "the season in the accent colour";
  league.teamIds.clear();
  // Zero teams is a known count and is shown, while admins not yet loaded are left out altogether
  // instead of showing as zero.
  EXPECT_EQ(joined(leagueSettingsSummary(league, std::nullopt, std::nullopt)), "Metro · 0 teams");
  EXPECT_EQ(joined(leagueSettingsSummary(league, std::nullopt, 3)), "Metro · 0 teams · 3 admins");
  league.status = OrgStatus::archived;
  // The identity line is made in capitals and leaves out the league's name. Its "ARCHIVED" comes
  // from the status set just above.
  EXPECT_EQ(leagueIdentityLine(league, QStringLiteral("Spring")), "SPRING · 0 TEAMS · ARCHIVED");
}

TEST_F(LeagueSettingsTest, TheOwnersHubInTheHomeShowsItsDetailsAndTheWaysTheLeagueEnds) {
  // Replaces the fixture's league with one whose creator is the signed-in admin, which makes that
  // user the owner. The time zone is one the picker does not offer.
  leagues.set("organizations/o1", {{"name", "Metro"},
                                   {"createdBy", admin},
                                   {"sport", "soccer"},
                                   {"createdAt", leagues.stamp(0)},
                                   {"timezone", "Europe/Oslo"},
                                   {"currentSeasonId", "ls1"},
                                   {"teamIds", docdb::Array{"t1"}}});
  // The season's id must equal the league's currentSeasonId, or the summary would have no season
  // name to show.
  leagues.under("o1", "seasons", "ls1", 0, {{"name", "Spring"}, {"teamIds", docdb::Array{"t1"}}});
  startLeague(1200);
  shown<LeagueHomeScreen>()->select(LeagueSection::settings);
  harness.settle();
  auto* hub = shown<LeagueSettingsScreen>();
  ASSERT_TRUE(hub);
  ASSERT_TRUE(hub->summary());
  // The two admins are alan and bob from the fixture, and the team count is the length of the
  // league's own teamIds.
  EXPECT_EQ(hub->summary()->shownText(), "METRO · SPRING · 1 TEAM · 2 ADMINS");
  EXPECT_EQ(detailsRow("Time zone")->valueText()->text(), "Europe/Oslo") << "an id not offered shows itself";
  EXPECT_EQ(detailsRow("Sport")->valueText()->text(), "Soccer");
  EXPECT_TRUE(detailsRow("Share public link"));
  EXPECT_FALSE(detailsRow("Turn off public link"));
  // An owner gets the hint to transfer the league first in place of the row for leaving.
  EXPECT_TRUE(page()->findChild<QWidget*>("league_transfer_first"));
  EXPECT_FALSE(page()->findChild<QWidget*>("league_leave"));
  ASSERT_TRUE(card("league_archive_card"));
  EXPECT_TRUE(card("league_archive_card")->button()) << "embedded, the cards carry buttons";
  EXPECT_TRUE(card("league_delete_card"));
}

TEST_F(LeagueSettingsTest, AnAdminWhoIsNotTheOwnerLeavesFromTheHomeAndLandsOnMyTeams) {
  harness.signIn("bob");
  startLeague(1200);
  shown<LeagueHomeScreen>()->select(LeagueSection::settings);
  harness.settle();
  ASSERT_TRUE(shown<LeagueSettingsScreen>());
  // Bob is an admin but not the owner, so a note stands where the archive and delete cards would
  // be.
  EXPECT_FALSE(card("league_archive_card"));
  EXPECT_FALSE(card("league_delete_card"));
  EXPECT_TRUE(textsOf(page()).contains("Only the league owner can archive or delete it."));
  tap(page()->findChild<ui::PavListRow*>("league_leave"));
  auto* confirm = inSheet<ui::ConfirmSheet>();
  ASSERT_TRUE(confirm);
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  // Leaving must both move the user away from the league and remove the admin document; each is
  // checked on its own.
  EXPECT_EQ(location(), "/teams");
  EXPECT_FALSE(leagues.get("organizations/o1/admins/" + bob).exists());
}

TEST_F(LeagueSettingsTest, TheNameIsSavedTrimmedAndABlankNameWritesNothing) {
  openSettings();
  tap(detailsRow("Name"));
  auto* name = inSheet<LeagueNameSheet>();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->field()->text(), "Metro");
  name->field()->setText("   ");
  name->save();
  harness.settle();
  // The blank save must leave this same sheet open, because the second attempt below goes on using
  // the pointer to it.
  EXPECT_TRUE(inSheet<LeagueNameSheet>()) << "a blank name keeps the sheet";
  EXPECT_EQ(league().at("name").toString(), "Metro");
  name->field()->setText("  Metro Rec  ");
  name->save();
  harness.settle();
  // Only a successful write closes the sheet. The stored name has lost its outer spaces but kept
  // the inner one, and the row behind the sheet follows the live league.
  EXPECT_FALSE(inSheet<LeagueNameSheet>());
  EXPECT_EQ(league().at("name").toString(), "Metro Rec");
  EXPECT_EQ(detailsRow("Name")->valueText()->text(), "Metro Rec");
}

TEST_F(LeagueSettingsTest, TheCurrentColourWritesNothingWhileTheSameSportWritesAgain) {
  openSettings();
  countActions();
  tap(detailsRow("Logo & color"));
  auto* logo = inSheet<LeagueLogoSheet>();
  ASSERT_TRUE(logo && logo->picker());
  // The stored league may carry no colour at all; the test then takes this value as the one shown.
  const QString current = league().contains("colorHex") ? league().at("colorHex").toString() : "#1F5FA8";
  for (LeagueColorSwatch* swatch : logo->picker()->swatches()) {
    if (swatch->colorHex() == current) platform::testing::click(swatch);
  }
  harness.settle();
  // No state change at all shows that the tap was stopped before any action started, not merely
  // that the same value was written.
  EXPECT_EQ(actionsRun(), 0);
  const QString other = logo->picker()->swatches().back()->colorHex();
  // Guards the steps below: if the last swatch were the current colour, the tap would write
  // nothing and the check on the stored value would prove nothing.
  ASSERT_NE(other, current);
  platform::testing::click(logo->picker()->swatches().back());
  harness.settle();
  EXPECT_EQ(league().at("colorHex").toString(), other);
  // The picker is looked up again because the new colour makes the sheet build its content anew,
  // and the earlier picker goes with the old content.
  EXPECT_TRUE(inSheet<LeagueLogoSheet>()->picker()->swatches().back()->ringed());
  // Drops the changes caused by the colour write, so that the count further down belongs to the
  // sport alone.
  actionsRun();
  ui::closeNearestSheet(inSheet<LeagueLogoSheet>());
  harness.settle();

  tap(detailsRow("Sport"));
  auto* picker = inSheet<ui::OptionPickerSheet>();
  ASSERT_TRUE(picker);
  picker->choose("soccer");
  harness.settle();
  EXPECT_GT(actionsRun(), 0) << "the sport already set is written again";
  EXPECT_FALSE(inSheet<ui::OptionPickerSheet>()) << "the picker closes once written";
}

TEST_F(LeagueSettingsTest, SharingTurnsTheLinkOnThenCopiesItAndAFailedTurnOnCopiesNothing) {
  openSettings();
  countActions();
  QGuiApplication::clipboard()->setText("untouched");
  // Fails just the next operation on the league's document. The first tap meets the error and the
  // second, after the snackbars are cleared, goes through.
  harness.trusted().faults().failNext(QStringLiteral("organizations/o1"), 1, docdb::ErrorCode::Unavailable);
  tap(detailsRow("Share public link"));
  // The link has to be stored before it is copied. Had the order been the other way round, the
  // clipboard would now hold a link that leads nowhere.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");
  ASSERT_TRUE(messenger->current());
  EXPECT_EQ(messenger->current()->type, core::SnackBarType::error);
  EXPECT_FALSE(league().contains("publicShareId"));
  clearSnackbars();

  tap(detailsRow("Share public link"));
  const QString shareId = league().at("publicShareId").toString();
  ASSERT_FALSE(shareId.isEmpty());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), publicLeagueLink(shareId));
  EXPECT_TRUE(publicLeagueLink(shareId).endsWith("/l/" + shareId));
  EXPECT_EQ(snackbar(), "Public link copied - no sign-in needed to open it.");
  // With a share id stored, the same place offers copying instead of sharing.
  ASSERT_TRUE(detailsRow("Copy public link"));
  EXPECT_EQ(detailsRow("Copy public link")->valueText()->text(), "On");

  actionsRun();
  // The clipboard is overwritten first, so the link found there afterwards must come from this tap
  // and not from the earlier share.
  QGuiApplication::clipboard()->setText("untouched");
  tap(detailsRow("Copy public link"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), publicLeagueLink(shareId));
  EXPECT_EQ(actionsRun(), 0) << "copying never calls the backend";
  clearSnackbars();

  // Turning the link off asks for confirmation first, and removes the share id from the document
  // instead of leaving it empty.
  tap(detailsRow("Turn off public link"));
  ASSERT_TRUE(inSheet<ui::ConfirmSheet>());
  platform::testing::click(inSheet<ui::ConfirmSheet>()->confirmButton());
  harness.settle();
  EXPECT_FALSE(league().contains("publicShareId"));
  EXPECT_EQ(snackbar(), "Public link turned off.");
  EXPECT_TRUE(detailsRow("Share public link"));
}

TEST_F(LeagueSettingsTest, ArchivingStaysOnTheHubWhichTurnsReadOnly) {
  openSettings();
  tap(card("league_archive_card")->findChild<ui::PavHoverRow*>("league_action_row"));
  auto* confirm = inSheet<ui::ConfirmSheet>();
  ASSERT_TRUE(confirm);
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  EXPECT_EQ(snackbar(), "League archived");
  // Archiving does not move the user away, unlike leaving and deleting.
  EXPECT_EQ(location(), "/organizations/o1/settings");
  EXPECT_TRUE(page()->findChild<ArchivedLeagueBanner*>());
  EXPECT_TRUE(card("league_unarchive_card"));
  EXPECT_FALSE(card("league_archive_card"));

  // Archived with a share id still stored: the details show but do nothing,
  // the link rows are gone and the note stays.
  harness.await(harness.trusted().doc("organizations/o1").update({{"publicShareId", "still-here"}}));
  harness.settle();
  // The rows must still exist so that the details can be read; only their actions are gone.
  for (const char* label : {"Name", "Logo & color", "Sport", "Time zone"}) {
    ASSERT_TRUE(detailsRow(label)) << label;
    EXPECT_FALSE(detailsRow(label)->hasAction()) << label;
  }
  // Both link rows are absent although the document holds a share id, so the archived state wins
  // over the stored id.
  EXPECT_FALSE(detailsRow("Copy public link"));
  EXPECT_FALSE(detailsRow("Turn off public link"));
  EXPECT_TRUE(textsOf(details()).contains(
      "The public link shows the schedule and standings to anyone who has it - no rosters, no sign-in."));
}

TEST_F(LeagueSettingsTest, DeletingTakesTheExactNameAndLandsOnMyTeams) {
  openSettings();
  auto* row = card("league_delete_card")->findChild<ui::PavHoverRow*>("league_action_row");
  EXPECT_FALSE(card("league_delete_card")->button()) << "on its own page the card is a row";
  tap(row);
  auto* confirm = inSheet<ui::ConfirmSheet>();
  ASSERT_TRUE(confirm && confirm->typingField());
  // Three near misses, each refused: wrong case, a space after and a space before. The typed name
  // is compared as it is, without trimming, unlike the name sheet.
  for (const QString& typed : {QStringLiteral("metro"), QStringLiteral("Metro "), QStringLiteral(" Metro")}) {
    confirm->typingField()->setText(typed);
    EXPECT_FALSE(confirm->confirmButton()->isEnabledForTaps()) << typed.toStdString();
  }
  confirm->typingField()->setText("Metro");
  ASSERT_TRUE(confirm->confirmButton()->isEnabledForTaps());
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  EXPECT_EQ(location(), "/teams");
  EXPECT_FALSE(leagues.get("organizations/o1").exists());
}

TEST_F(LeagueSettingsTest, DeletingFromTheHomeRaisesNoAlarmWhenTheLeagueGoesBeforeTheCallAnswers) {
  startLeague(1200);
  shown<LeagueHomeScreen>()->select(LeagueSection::settings);
  harness.settle();
  // Holds back the answer to the delete call, so the test can decide what the app learns first.
  harness.holdCalls("deleteOrganization");
  tap(card("league_delete_card")->findChild<ui::PavButton*>("league_action_button"));
  auto* confirm = inSheet<ui::ConfirmSheet>();
  ASSERT_TRUE(confirm);
  confirm->typingField()->setText("Metro");
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  // The user document tells of the loss before the call has answered.
  myLeagues({});
  // The league has vanished from the user's list while the delete is still waiting. The home must
  // not treat the loss as news to announce.
  EXPECT_EQ(snackbar(), QString());
  harness.releaseCalls("deleteOrganization");
  EXPECT_EQ(location(), "/teams");
  EXPECT_EQ(snackbar(), QString());
}

TEST_F(LeagueSettingsTest, DeletingRaisesNoAlarmWhenTheLossArrivesAfterTheMoveToMyTeams) {
  startLeague(1200);
  shown<LeagueHomeScreen>()->select(LeagueSection::settings);
  harness.settle();
  harness.holdCalls("deleteOrganization");
  tap(card("league_delete_card")->findChild<ui::PavButton*>("league_action_button"));
  auto* confirm = inSheet<ui::ConfirmSheet>();
  ASSERT_TRUE(confirm);
  confirm->typingField()->setText("Metro");
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  // The user document tells of the loss only once the flow has moved on,
  // while the league's home is still on its way out.
  QObject::connect(router.get(), &platform::router::Router::locationChanged, router.get(), [this] {
    // Tied to the location change, so the user document loses the league just as the app moves to
    // its new place. This is the reverse of the order in the test above.
    leagues.user(admin, {{"displayName", "Alan"}, {"orgIds", docdb::Array{}}});
  });
  // Letting the call answer sets off the move, and with it the listener; there must still be no
  // snackbar.
  harness.releaseCalls("deleteOrganization");
  EXPECT_EQ(location(), "/teams");
  EXPECT_EQ(snackbar(), QString());
}

TEST_F(LeagueSettingsTest, WhileAnActionRunsNothingElseStarts) {
  // A share id is stored so that both link rows exist and can be checked along with the other
  // four.
  leagues.set("organizations/o1",
              {{"name", "Metro"}, {"createdBy", admin}, {"createdAt", leagues.stamp(0)}, {"publicShareId", "s1"}});
  const Organization shown = core::fromData<Organization>(league(), QStringLiteral("o1"));
  // Sections are built directly with the running flag set, so no action has to be caught midway.
  // The two flags here are embedded and running; the danger zone and leave section take the owner
  // flag before them.
  LeagueDetailsSection section(shown, true, true);
  for (const char* label : {"Name", "Logo & color", "Sport", "Time zone", "Copy public link", "Turn off public link"}) {
    ASSERT_TRUE(section.row(label)) << label;
    EXPECT_FALSE(section.row(label)->hasAction()) << label;
  }
  LeagueDangerZone folds(shown, true, true, true);
  auto* deleting = folds.findChild<LeagueActionCard*>("league_delete_card");
  ASSERT_TRUE(deleting);
  EXPECT_FALSE(deleting->hasAction());
  // Only the delete card's label tells of the running action; the archive card keeps its usual
  // word.
  EXPECT_EQ(static_cast<ui::PavButton*>(deleting->button())->label(), "Working…");
  EXPECT_EQ(static_cast<ui::PavButton*>(folds.findChild<LeagueActionCard*>("league_archive_card")->button())->label(),
            "Archive");
  // Built for an admin who is not the owner, since the owner gets no row for leaving.
  LeagueLeaveSection leave(shown, false, true, true);
  EXPECT_FALSE(leave.findChild<ui::PavListRow*>("league_leave")->hasAction());
}

}  // namespace
}  // namespace qv::leagues
