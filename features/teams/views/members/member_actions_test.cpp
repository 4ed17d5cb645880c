// The member actions on the real views against the database and backend:
// role changes (direct writes and promotions, refusals reverting), removal,
// blocking, reporting, the profile editor's save and the managers list.
#include <gtest/gtest.h>

#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/teams/models/positions.h"
#include "features/teams/state/member_actions_controller.h"
#include "features/teams/views/members/managers_list.h"
#include "features/teams/views/members/member_sections.h"
#include "features/teams/views/members/membership_fixture.h"
#include "features/teams/views/members/player_profile_editor.h"
#include "features/teams/views/members/position_pills.h"
#include "features/teams/views/members/report_confirmation.h"
#include "features/teams/views/members/role_chooser.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/support/error_code.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;

namespace async = platform::async;

// A coroutine of its own, so that the test can spawn it and go on working with the open sheet
// instead of waiting for its result.
async::Task<> openSheet(QWidget* page, PlayerProfileEditorOptions options) {
  // The options are captured by copy, as the builder is handed on and must not refer to this
  // call's parameter.
  core::ui::SheetContentBuilder content = [options] { return new PlayerProfileEditor(options); };
  async::Task<std::optional<QVariant>> showing = core::ui::showAdaptiveSheet(page, std::move(content));
  co_await std::move(showing);
}

class MemberActionsTest : public testing::MembershipScreenTest {
 protected:
  // The uid doubles as the display name, which is why later tests expect "cap" or "ada" as the
  // name shown or stored.
  schedule::RosterRow rowOf(const QString& uid, TeamRole role, std::optional<RosterEntry> entry = std::nullopt) {
    return {.member = TeamMember{.uid = uid, .displayName = uid, .role = role}, .entry = std::move(entry)};
  }
  // Opens the editor in a sheet over the page, as the player page does.
  PlayerProfileEditor* openEditor(PlayerProfileEditorOptions options) {
    // A page is made for the first editor of a test; a second call in the same test reuses it.
    if (!router) showPage([] { return new QWidget; });
    QWidget* page = this->page();
    async::spawn(openSheet(page, options), QStringLiteral("editor sheet"));
    // The spawned sheet needs to be built before its content can be looked up below.
    harness.settle();
    return sheetContent<PlayerProfileEditor>();
  }
  // Defaults to soccer in season s1 with the profile fields shown; tests that need another case
  // change the returned options before opening. An empty roles list leaves the role chooser out.
  PlayerProfileEditorOptions editorFor(const QString& uid, TeamRole role, QList<TeamRole> roles,
                                       std::optional<RosterEntry> entry = std::nullopt) {
    return {.teamId = "t1",
            .seasonId = "s1",
            .sport = TeamSport::soccer,
            .row = rowOf(uid, role, std::move(entry)),
            .assignableRoles = std::move(roles),
            .showProfileFields = true};
  }
  docdb::Map entryData(const QString& uid) { return seed.get("teams/t1/seasons/s1/rosterEntries/" + uid).data(); }
};

// The order matters: the chooser's roles are compared with this list as a whole, position by
// position.
const QList<TeamRole> kAllRoles{TeamRole::coach, TeamRole::admin, TeamRole::captain, TeamRole::player};

TEST_F(MemberActionsTest, AnAdminGivesEveryRoleEitherByThePromotionOrByADirectWrite) {
  joinTeamAs("ada", "admin");
  PlayerProfileEditor* editor = openEditor(editorFor("pat", TeamRole::player, kAllRoles));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->roleChooser()->roles(), kAllRoles);
  EXPECT_TRUE(editor->roleChooser()->pill(TeamRole::player)->isSelected());

  // The rules refuse a direct write of "admin": this one went through promoteToManager.
  tap(editor->roleChooser()->pill(TeamRole::admin));
  // Checked in the database as well as on the pill, since the pill alone would not show that the
  // write happened.
  EXPECT_EQ(storedRole("pat"), "admin");
  EXPECT_TRUE(editor->roleChooser()->pill(TeamRole::admin)->isSelected());
  // Down to captain is a direct write, even from admin; choosing it again writes it again.
  tap(editor->roleChooser()->pill(TeamRole::captain));
  EXPECT_EQ(storedRole("pat"), "captain");
  // The second tap on the same pill must neither clear the role nor raise an error.
  tap(editor->roleChooser()->pill(TeamRole::captain));
  EXPECT_EQ(storedRole("pat"), "captain");
  EXPECT_EQ(snackbar(), "");
  EXPECT_NE(sheet(), nullptr) << "the sheet stays open";
}

// Tries both ways a role can change, the direct write with player and the promotion with coach.
// After each refusal the pill has to be back on admin and the stored role untouched.
TEST_F(MemberActionsTest, ARefusedRoleChangeRevertsThePillAndSaysSo) {
  joinTeamAs("cole", "coach");
  // Seeds a second manager who outranks the signed-in coach, so that the editor has a target the
  // rules protect.
  seed.member("t1", "boss", "admin", {{"displayName", "boss"}});
  // A coach may not manage an admin: the page would offer nothing; a client
  // that asks anyway is refused by the rules and by the callable.
  PlayerProfileEditor* editor = openEditor(editorFor("boss", TeamRole::admin, kAllRoles));
  tap(editor->roleChooser()->pill(TeamRole::player));
  EXPECT_TRUE(editor->roleChooser()->pill(TeamRole::admin)->isSelected());
  EXPECT_EQ(snackbar(), "Couldn't change their role. Try again.");
  EXPECT_EQ(storedRole("boss"), "admin");
  tap(editor->roleChooser()->pill(TeamRole::coach));
  EXPECT_TRUE(editor->roleChooser()->pill(TeamRole::admin)->isSelected());
  EXPECT_EQ(storedRole("boss"), "admin");
  // The controller's state keeps the error of the latest change, here the attempt to make the
  // admin a coach, so this looks at the second refusal.
  const auto state = harness.container().read(memberActionsProvider);
  ASSERT_TRUE(state.hasError());
  EXPECT_EQ(platform::testing::errorCode(state.error()->exception), "permission-denied");
}

TEST_F(MemberActionsTest, RemovingTheManagerRoleMakesAPlayerAndRemovalAsksFirst) {
  joinTeamAs("ada", "admin");
  bool removed = false;
  MemberActionsSection* section = nullptr;
  // The builder stores the section it creates, as showPage takes a builder and the test needs the
  // pointer for its taps.
  showPage([&] {
    return section = new MemberActionsSection("t1", rowOf("cleo", TeamRole::coach), [&] { removed = true; });
  });
  ASSERT_NE(section->removeManagerButton(), nullptr);
  // Giving up the manager role has no confirm sheet, so the stored role changes with the tap
  // alone.
  tap(section->removeManagerButton());
  EXPECT_EQ(storedRole("cleo"), "player");

  tap(section->removeButton());
  // mid(1, 2) leaves out the sheet's first text and compares the two after it, the title and the
  // body.
  EXPECT_EQ(textsIn(sheet()).mid(1, 2),
            (QStringList{"Remove from team?", "cleo loses access to the schedule, chat, and dues."}));
  // Declining must leave both the database and the callback untouched; the same button is then
  // tapped again to show that a refusal does not use it up.
  answer(false);
  EXPECT_EQ(storedRole("cleo"), "player");
  EXPECT_FALSE(removed);
  tap(section->removeButton());
  answer(true);
  // The marker storedRole gives for a member whose document no longer exists. The callback is
  // checked too, as the page relies on it to react to the removal.
  EXPECT_EQ(storedRole("cleo"), "<gone>");
  EXPECT_TRUE(removed);
}

// The section offers removal whoever is signed in, so a captain can tap it and be refused. The
// callback must not run then, or the page would act as if the member had left.
TEST_F(MemberActionsTest, ARefusedRemovalKeepsTheMemberAndSaysSo) {
  joinTeamAs("cap2", "captain");
  MemberActionsSection* section = nullptr;
  bool removed = false;
  showPage([&] {
    return section = new MemberActionsSection("t1", rowOf("pat", TeamRole::player), [&] { removed = true; });
  });
  // pat is a player, and the button is made for manager roles alone.
  EXPECT_EQ(section->removeManagerButton(), nullptr);
  tap(section->removeButton());
  answer(true);
  EXPECT_EQ(snackbar(), "Couldn't remove them. Try again.");
  EXPECT_EQ(storedRole("pat"), "player");
  EXPECT_FALSE(removed);
}

// Once blocked, the page says so and offers no second block; an unblock
// elsewhere brings the action back.
TEST_F(MemberActionsTest, BlockingListsTheMemberTellsNobodyAndThePageSaysBlocked) {
  // The returned uid names the user document whose blockedUids the block is written to.
  const QString me = joinTeamAs("ada", "player");
  ReportBlockSection* section = nullptr;
  showPage([&] { return section = new ReportBlockSection("t1", "cleo", "cleo"); });
  tap(section->blockButton());
  EXPECT_EQ(textsIn(sheet()).mid(1, 1), QStringList{"Block cleo?"});
  answer(true);
  EXPECT_EQ(snackbar(), "You won't see messages from cleo anymore.");
  // Compares the whole array, so a duplicate or a stray uid would fail as well.
  EXPECT_EQ(seed.get("users/" + me).get("blockedUids")->toArray(), docdb::Array{"cleo"});
  // Blocking touches the blocker's own document; the blocked member keeps their role on the team.
  EXPECT_EQ(storedRole("cleo"), "coach");
  EXPECT_EQ(section->blockButton()->label(), "Blocked");
  EXPECT_FALSE(section->blockButton()->hasAction());

  // Written past the widgets with trusted access, as another device would change it. The section
  // has to follow the user stream by itself, since nothing here taps or rebuilds it.
  harness.await(harness.trusted().doc("users/" + me).update(docdb::FieldUpdates{{"blockedUids", docdb::Array{}}}));
  EXPECT_EQ(section->blockButton()->label(), "Block");
  EXPECT_TRUE(section->blockButton()->hasAction());
}

TEST_F(MemberActionsTest, BlockingWithoutTheUserDocumentFailsWithItsMessage) {
  const QString me = joinTeamAs("ada", "player");
  ReportBlockSection* section = nullptr;
  showPage([&] { return section = new ReportBlockSection("t1", "cleo", "cleo"); });
  // Taken away after the page is up, so the button is still there to tap while the write has no
  // document to update.
  seed.remove("users/" + me);
  tap(section->blockButton());
  answer(true);
  EXPECT_EQ(snackbar(), "Couldn't block them. Try again.");
}

// Looks at the report from both sides: trusted access reads what was stored, then the signed-in
// client is refused reading one report, listing them and adding one directly.
TEST_F(MemberActionsTest, AReportIsStoredWhereNoClientReadsItThenAcknowledged) {
  const QString me = joinTeamAs("ada", "player");
  ReportBlockSection* section = nullptr;
  showPage([&] { return section = new ReportBlockSection("t1", "cleo", "cleo"); });
  tap(section->reportButton());
  EXPECT_EQ(textsIn(sheet()).mid(1, 2),
            (QStringList{"Report cleo?", "This sends their profile and recent activity for review."}));
  answer(true);
  EXPECT_EQ(snackbar(), "Your report has been sent, and is under review.");
  const auto reports = harness.await(harness.trusted().collection("reports").get()).docs();
  // An assert, because front() on an empty result would be undefined.
  ASSERT_EQ(reports.size(), 1u);
  const docdb::Map& report = reports.front().data();
  EXPECT_EQ(report.at("reporterUid"), docdb::Value(me));
  EXPECT_EQ(report.at("kind"), docdb::Value("member"));
  EXPECT_EQ(report.at("teamId"), docdb::Value("t1"));
  EXPECT_EQ(report.at("reportedUid"), docdb::Value("cleo"));
  // The time differs from run to run, so the type is checked and not the value.
  EXPECT_EQ(report.at("createdAt").type(), docdb::ValueType::Timestamp);

  const QString path = "reports/" + reports.front().id();
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(harness.database().doc(path).get()); }), "permission-denied");
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(harness.database().collection("reports").get()); }),
            "permission-denied");
  // A client cannot add a report by itself either, so the stored one must have come by the
  // controller's way.
  EXPECT_EQ(platform::testing::codeOf([&] {
              harness.await(harness.database().collection("reports").add({{"reporterUid", me}}));
            }),
            "permission-denied");
}

TEST_F(MemberActionsTest, AReportThatIsNotStoredSaysSoAndNeverThatItWasSent) {
  joinTeamAs("ada", "player");
  ReportBlockSection* section = nullptr;
  // Nobody called "gone" is on the team, which makes the report fail after it was confirmed.
  showPage([&] { return section = new ReportBlockSection("t1", "gone", "gone"); });
  tap(section->reportButton());
  answer(true);
  EXPECT_EQ(snackbar(), "Couldn't send your report. Try again.");
  // The message and the database are checked together: a failure text over a stored report would
  // be just as wrong.
  EXPECT_TRUE(harness.await(harness.trusted().collection("reports").get()).docs().empty());
}

// Two fields left blank behave differently. The first position pill is stored as the word "Any",
// while an empty jersey field leaves the stored 7 alone.
TEST_F(MemberActionsTest, SavingStoresAnyWithoutAPillAndKeepsANumberLeftEmpty) {
  joinTeamAs("ada", "admin");
  seed.rosterEntry("t1", "s1", "pat", {{"position", "Defender"}, {"jerseyNumber", 7}, {"active", true}});
  RosterEntry entry{.uid = "pat", .position = "Defender", .jerseyNumber = 7};
  PlayerProfileEditor* editor = openEditor(editorFor("pat", TeamRole::player, {}, entry));
  // No assignable roles were passed, so there is no chooser to find.
  EXPECT_EQ(editor->roleChooser(), nullptr);
  EXPECT_EQ(editor->chosenPosition(), "Defender");
  EXPECT_EQ(editor->jerseyField()->text(), "7");

  tap(editor->positionPills()->pills().front());
  editor->jerseyField()->setText("");
  tap(editor->saveButton());
  EXPECT_EQ(sheet(), nullptr) << "a saved editor closes";
  const docdb::Map stored = entryData("pat");
  EXPECT_EQ(stored.at("position"), docdb::Value("Any"));
  EXPECT_EQ(stored.at("jerseyNumber"), docdb::Value(7));
  // Neither touched nor passed in the entry, the flag must still survive the save.
  EXPECT_EQ(stored.at("active"), docdb::Value(true));
}

TEST_F(MemberActionsTest, AMemberWithoutAnEntryGetsAWholeOneUnderTheirName) {
  joinTeamAs("ada", "admin");
  PlayerProfileEditor* editor = openEditor(editorFor("cap", TeamRole::captain, {}));
  // The first pill stands for any position, so pill 2 is the second real one and matches index 1
  // of the sport's positions below.
  tap(editor->positionPills()->pills()[2]);
  editor->jerseyField()->setText("12");
  tap(editor->saveButton());
  const docdb::Map stored = entryData("cap");
  // No entry existed before, so the save has to write the name and both flags along with the two
  // edited fields, not just a partial update.
  EXPECT_EQ(stored.at("displayName"), docdb::Value("cap"));
  EXPECT_EQ(stored.at("position"), docdb::Value(positionsForSport(TeamSport::soccer)[1]));
  EXPECT_EQ(stored.at("jerseyNumber"), docdb::Value(12));
  EXPECT_EQ(stored.at("active"), docdb::Value(true));
  EXPECT_EQ(stored.at("managerOnly"), docdb::Value(false));
}

// A player saving someone else's profile is refused. The sheet stays open with its button back on
// "Save", and unlike a refused role change nothing is said.
TEST_F(MemberActionsTest, ARefusedSaveKeepsTheSheetOpenAndQuiet) {
  joinTeamAs("pat2", "player");
  PlayerProfileEditor* editor = openEditor(editorFor("cap", TeamRole::captain, {}));
  tap(editor->saveButton());
  EXPECT_NE(sheet(), nullptr);
  EXPECT_EQ(editor->saveButton()->label(), "Save");
  EXPECT_EQ(snackbar(), "");
  // The refusal must not leave a half-written entry behind.
  EXPECT_FALSE(seed.get("teams/t1/seasons/s1/rosterEntries/cap").exists());
}

// Covers two reduced editors: a sport without positions or jersey numbers, which still has its
// save button, and a page without season or profile fields, which has nothing to save.
TEST_F(MemberActionsTest, PickleballAndTheOwnPageWithoutASeasonShowOnlyWhatApplies) {
  joinTeamAs("ada", "admin");
  PlayerProfileEditorOptions pickleball = editorFor("pat", TeamRole::player, {});
  pickleball.sport = TeamSport::pickleball;
  PlayerProfileEditor* editor = openEditor(pickleball);
  EXPECT_EQ(editor->positionPills(), nullptr);
  EXPECT_EQ(editor->positionField(), nullptr);
  EXPECT_EQ(editor->jerseyField(), nullptr);
  EXPECT_NE(editor->saveButton(), nullptr);
  // The first sheet has to be gone before the next editor opens, so that the lookup in openEditor
  // finds the new one.
  core::ui::closeNearestSheet(editor);
  harness.settle();

  PlayerProfileEditorOptions own = editorFor("ada", TeamRole::admin, {});
  own.seasonId.reset();
  own.showProfileFields = false;
  editor = openEditor(own);
  // Just the name and the role remain, as the role list passed was empty too.
  EXPECT_EQ(textsIn(editor), (QStringList{"ada", "ADMIN"}));
  EXPECT_EQ(editor->saveButton(), nullptr);
}

TEST_F(MemberActionsTest, TheManagersListMarksTheSignedInUser) {
  const QString me = joinTeamAs("ada", "admin");
  ManagersList* list = nullptr;
  // The second manager has an empty name, not a missing one, to cover the fallback to "Unknown".
  std::vector<TeamMember> managers{{.uid = me, .displayName = "ada", .role = TeamRole::admin},
                                   {.uid = "cleo", .displayName = "", .role = TeamRole::coach}};
  showPage([&] { return list = new ManagersList(managers); });
  EXPECT_EQ(list->rowTexts(), (QStringList{"ada\tADMIN · YOU", "Unknown\tCOACH"}));
}

}  // namespace
}  // namespace qv::teams
