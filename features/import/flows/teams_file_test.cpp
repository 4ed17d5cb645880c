// The league teams flow's rows: columns, conflicts with each other and with
// the league, statuses, issues and what a resolution changes.
#include "features/import/flows/teams_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

namespace qv::importing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Asks createsTeam() and not status(), so ready rows and rows added despite a taken name both
// count.
int creatingTeams(const std::vector<TeamImportRow>& rows) {
  return int(std::count_if(rows.begin(), rows.end(), [](const TeamImportRow& row) { return row.createsTeam(); }));
}

TeamImportRow team(QString name, QString email) {
  TeamImportRow row;
  row.teamName = std::move(name);
  row.captainEmail = std::move(email);
  return row;
}

// The marks are set by hand here, so status() and issue() are tested without a file, a league or
// the checks.
TEST(TeamsFileTest, StatusesAndIssues) {
  TeamImportRow quote;
  quote.quoteError = true;
  TeamImportRow repeated = team("Hawks", "a@x.io");
  repeated.duplicateOfLine = 2;
  TeamImportRow taken = team("Hawks", "a@x.io");
  taken.existingTeamId = "t9";
  TeamImportRow takenAnyway = taken;
  takenAnyway.resolution = DuplicateResolution::createAnyway;
  // Two conditions at once: the name is taken, which alone would give skipped, and the e-mail is
  // bad. The bad e-mail has to win.
  TeamImportRow takenAndBroken = team("Hawks", "nope");
  takenAndBroken.existingTeamId = "t9";
  struct Case {
    const char* what;
    TeamImportRow row;
    ImportRowStatus status;
    std::optional<QString> issue;
  };
  // The "both blank" case also fixes the order of the messages: the name is reported before the
  // e-mail. The "ready" case has blanks around both texts, so trimming is covered too.
  const std::vector<Case> cases{
      {"ready", team(" Hawks ", " a@x.io "), ImportRowStatus::ready, std::nullopt},
      {"quote", quote, ImportRowStatus::needsFix, "unmatched quote - fix this line in the file"},
      {"both blank", team("  ", ""), ImportRowStatus::needsFix, "missing - add a team name"},
      {"no email", team("Hawks", " "), ImportRowStatus::needsFix, "missing - add email"},
      {"bad email", team("Hawks", "a@x"), ImportRowStatus::needsFix, "that doesn't look like an email"},
      {"repeated", repeated, ImportRowStatus::needsFix, "same team name as line 2"},
      {"taken", taken, ImportRowStatus::skipped, std::nullopt},
      {"taken anyway", takenAnyway, ImportRowStatus::duplicate, std::nullopt},
      {"taken and broken", takenAndBroken, ImportRowStatus::needsFix, "that doesn't look like an email"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.row.status(), c.status) << c.what;
    EXPECT_EQ(c.row.issue(), c.issue) << c.what;
  }
  EXPECT_TRUE(takenAnyway.createsTeam());
  EXPECT_FALSE(taken.createsTeam());
}

TEST(TeamsFileTest, NamesMatchEachOtherAndTheLeagueAcrossCaseAndBlanks) {
  // "Otters" and "otters " share the key "otters", so t3 replaces t2 in the index.
  const LeagueTeamIndex league = leagueTeamIndex({{"Harbor Hawks", "t1"}, {"Otters", "t2"}, {"otters ", "t3"}});
  const char* file =
      "Team Name,Captain Email,Division\n"
      "  harbor HAWKS ,a@x.io,Adult A\n"
      "Herons,b@x.io,\n"
      "HERONS,c@x.io,\n"
      "OTTERS,d@x.io,\n"
      ",e@x.io,\n"
      ",f@x.io,\n";
  const auto result = parseTeamsFile(file, league);
  ASSERT_THAT(result.missingColumns, IsEmpty());
  // An assertion that stops the test, since the lines below index up to rows[5].
  ASSERT_EQ(result.rows.size(), 6u);
  EXPECT_EQ(result.rows[0].existingTeamId, "t1");
  EXPECT_EQ(result.rows[0].status(), ImportRowStatus::skipped);
  EXPECT_EQ(result.rows[0].division, "Adult A");
  EXPECT_EQ(result.rows[0].captainName, std::nullopt) << "no captain_name column";
  EXPECT_EQ(result.rows[2].duplicateOfLine, 3);
  EXPECT_EQ(result.rows[3].existingTeamId, "t3") << "the later of two league teams with one key";
  EXPECT_EQ(result.rows[5].duplicateOfLine, std::nullopt) << "blank names never match";
  EXPECT_EQ(creatingTeams(result.rows), 1) << "only the Herons";

  // A fix re-checks the rows it touches, the resolution kept.
  std::vector<TeamImportRow> rows = readTeamsFile(file).rows;
  // One checks object serves the whole sequence: checkAll fills its repeat index, and each
  // checkFix moves one row's key within it.
  const std::unique_ptr<ImportRowChecks<TeamImportRow>> checks = teamRowChecks(league);
  checks->checkAll(rows);
  EXPECT_EQ(rows, result.rows);
  // The copy is taken before the edit because checkFix needs the old name to find the key the row
  // leaves.
  TeamImportRow before = rows[0];
  rows[0].resolution = DuplicateResolution::createAnyway;
  // The name did not change, so only the fixed row itself comes back.
  EXPECT_THAT(checks->checkFix(rows, 0, before), ElementsAre(0));
  before = rows[2];
  rows[2].teamName = "Egrets";
  // Row 1 was already the first "Herons", so renaming the later one changes no mark but that of
  // row 2.
  EXPECT_THAT(checks->checkFix(rows, 2, before), ElementsAre(2));
  EXPECT_EQ(rows[0].status(), ImportRowStatus::duplicate);
  EXPECT_EQ(rows[2].duplicateOfLine, std::nullopt);
  // Row 0 is now added anyway, row 1 was ready all along, and row 2 is ready under its new name.
  EXPECT_EQ(creatingTeams(rows), 3);

  // Neither header matches a required name, so both are reported, in the order readTeamsFile lists
  // them.
  EXPECT_THAT(parseTeamsFile("team,captain\nA,a@x.io\n", league).missingColumns,
              ElementsAre("team_name", "captain_email"));
}

TEST(TeamsFileTest, TheTemplateReadsAsTwoReadyTeams) {
  // With an empty league no name can be taken, so the status rests on the template's text alone.
  const auto result = parseTeamsFile(kTeamsTemplateText, {});
  ASSERT_EQ(result.rows.size(), 2u);
  for (const TeamImportRow& row : result.rows) {
    EXPECT_EQ(row.status(), ImportRowStatus::ready);
    EXPECT_EQ(row.division, "Adult A");
    EXPECT_TRUE(row.captainName.has_value());
  }
}

TEST(TeamsFileTest, AStatusPrintsWithItsTypeName) {
  // GoogleTest finds PrintTo through the enum's namespace, so it has to stay declared beside the
  // enum.
  EXPECT_EQ(::testing::PrintToString(ImportRowStatus::needsFix), "ImportRowStatus.needsFix");
  EXPECT_EQ(::testing::PrintToString(ImportRowStatus::duplicate), "ImportRowStatus.duplicate");
}

}  // namespace
}  // namespace qv::importing
