// The league's roster and standings files as a spreadsheet opens them.
#include "features/import/exports/league_exports.h"

#include <gtest/gtest.h>

#include "features/import/exports/csv_formula_guard.h"

namespace qv::importing {
namespace {

// One case for each of the six guarded first characters, then three texts that must come back
// unchanged.
TEST(CsvFormulaGuardTest, TextThatWouldRunGetsAnApostrophe) {
  struct Case {
    const char* text;
    const char* written;
  };
  // "a=1" shows that a sign further in doesn't count, and "'quoted" that an apostrophe already
  // there is not doubled.
  for (const Case& c : std::vector<Case>{{"=1+1", "'=1+1"},
                                         {"+44 20", "'+44 20"},
                                         {"-2", "'-2"},
                                         {"@SUM(A1)", "'@SUM(A1)"},
                                         {"\tx", "'\tx"},
                                         {"\rx", "'\rx"},
                                         {"a=1", "a=1"},
                                         {"'quoted", "'quoted"},
                                         {"", ""}}) {
    EXPECT_EQ(guardedCsvText(c.text), c.written) << c.text;
  }
}

TEST(LeagueExportsTest, RostersQuoteWhatNeedsItAndGuardFormulas) {
  // The first row needs quoting for its comma and its inner quotes but no guard. The second needs
  // both for its name, and only the guard for its team.
  const std::vector<RosterExportRow> rows{
      {.uid = "u1",
       .playerName = "Avery, \"Jo\"",
       .teamName = "Otters",
       .jerseyNumber = "7",
       .position = "Center",
       .email = "jo@example.com"},
      {.uid = "u2", .playerName = "=HYPERLINK(\"x\")", .teamName = "-Herons", .email = std::nullopt}};
  // In the last line three empty fields (e-mail, jersey number and position) stand between the
  // name and the team. '-Herons has no outer quotes, as an apostrophe alone doesn't call for them.
  EXPECT_EQ(rosterExportCsv(rows),
            "player_name,email,jersey_number,position,team\n"
            "\"Avery, \"\"Jo\"\"\",jo@example.com,7,Center,Otters\n"
            "\"'=HYPERLINK(\"\"x\"\")\",,,,'-Herons\n");
  EXPECT_EQ(rosterExportCsv({}), "player_name,email,jersey_number,position,team\n");
}

TEST(LeagueExportsTest, StandingsRankByPositionAndCountPointsAndGoalDifference) {
  // Otters get 2 x 3 + 1 = 7 points and 4 - 6 = -2 goals. The third row has 2 points and the
  // second none, yet they keep ranks 3 and 2: the table is numbered as given and not sorted again.
  const leagues::Standings table{
      {.teamId = "a", .name = "Otters", .wins = 3, .losses = 2, .ties = 1, .goalsFor = 4, .goalsAgainst = 6},
      {.teamId = "b", .name = "The \"Herons\""},
      {.teamId = "c", .name = "=1+1", .wins = 1}};
  EXPECT_EQ(standingsCsv(table),
            "Rank,Team,W,L,T,Points,GF,GA,GD\n"
            "1,\"Otters\",3,2,1,7,4,6,-2\n"
            "2,\"The \"\"Herons\"\"\",0,0,0,0,0,0,0\n"
            "3,\"'=1+1\",1,0,0,2,0,0,0\n");
  EXPECT_EQ(standingsCsv({}), "Rank,Team,W,L,T,Points,GF,GA,GD\n") << "only the header";
}

}  // namespace
}  // namespace qv::importing
