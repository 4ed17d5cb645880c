// The players flow's rows: columns, jersey numbers, duplicates, statuses and issues.
#include "features/import/flows/players_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace qv::importing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Fills only the two required cells and leaves the line number and all marks at their defaults.
PlayerImportRow player(QString name, QString email) {
  PlayerImportRow row;
  row.playerName = std::move(name);
  row.email = std::move(email);
  return row;
}

TEST(PlayersFileTest, ColumnsMatchAfterNormalisingAndOptionalOnesMayBeAbsent) {
  // "E-Mail" normalises to e_mail, with an underscore, so the required email column counts as
  // missing.
  const auto result = parsePlayersFile("Player Name, E-Mail\nA,a@x.io\n");
  EXPECT_THAT(result.missingColumns, ElementsAre("email")) << "e_mail is not email";

  // The header has five columns and each line four cells, so short lines are accepted and the
  // unknown column is ignored. The jersey numbers cover a negative one, which is kept, and 7.5 and
  // 12a, which give none.
  const auto players = parsePlayersFile(
      "Player Name,Email,Jersey Number,Position,extra\n"
      "Ann,ann@x.io,14,\n"
      "Bo,bo@x.io,-3,Wing\n"
      "Cy,cy@x.io,7.5,\n"
      "Di,di@x.io,12a,\n");
  ASSERT_THAT(players.missingColumns, IsEmpty());
  ASSERT_EQ(players.rows.size(), 4u);
  EXPECT_EQ(players.rows[0].line, 2);
  EXPECT_EQ(players.rows[0].jerseyNumber, 14);
  EXPECT_EQ(players.rows[0].position, QString()) << "a position column left empty is an empty text";
  EXPECT_EQ(players.rows[1].jerseyNumber, -3);
  EXPECT_EQ(players.rows[2].jerseyNumber, std::nullopt);
  EXPECT_EQ(players.rows[3].jerseyNumber, std::nullopt);

  const auto bare = parsePlayersFile("player_name,email\nAnn,ann@x.io\n");
  EXPECT_EQ(bare.rows[0].position, std::nullopt) << "no position column";
  EXPECT_EQ(bare.rows[0].jerseyNumber, std::nullopt);
}

TEST(PlayersFileTest, StatusAndTheFirstIssueOfEachRow) {
  struct Case {
    PlayerImportRow row;
    ImportRowStatus status;
    std::optional<QString> issue;
  };
  PlayerImportRow quote;
  quote.quoteError = true;
  PlayerImportRow repeated = player("Ann", "ann@x.io");
  // Set by hand: status and issue read the row's own marks, so no checks need to run here.
  repeated.duplicateOfLine = 4;
  // The third case has a blank name and a bad e-mail and reports the name, which shows the order
  // of the issues. The 50 accented letters take 100 bytes in UTF-8 and have a blank on each side,
  // so the limit counts characters of the trimmed name.
  const std::vector<Case> cases{
      {player("Ann", " ann@x.io "), ImportRowStatus::ready, std::nullopt},
      {quote, ImportRowStatus::needsFix, "unmatched quote - fix this line in the file"},
      {player("  ", "not-an-email"), ImportRowStatus::needsFix, "missing - add a name"},
      {player("Ann", " "), ImportRowStatus::needsFix, "missing - add email"},
      {player("Ann", "ann@example"), ImportRowStatus::needsFix, "that doesn't look like an email"},
      {player("Ann", "a nn@x.io"), ImportRowStatus::needsFix, "that doesn't look like an email"},
      {player("Ann", "a@b@x.io"), ImportRowStatus::needsFix, "that doesn't look like an email"},
      {repeated, ImportRowStatus::needsFix, "same email as line 4"},
      // The server invites no one under a name of over 50 characters.
      {player(" " + QString(50, u'\u00E9') + " ", "ann@x.io"), ImportRowStatus::ready, std::nullopt},
      {player(QString(51, u'a'), "ann@x.io"), ImportRowStatus::needsFix, "name too long - at most 50 characters"},
  };
  for (const Case& c : cases) {
    // Names the row's e-mail in a failure, as the loop would otherwise not tell which case broke.
    SCOPED_TRACE(c.row.email.toStdString());
    EXPECT_EQ(c.row.status(), c.status);
    EXPECT_EQ(c.row.issue(), c.issue);
  }
}

TEST(PlayersFileTest, RepeatedEmailsAcrossCaseAndBlanksPointAtTheFirstLine) {
  auto rows = parsePlayersFile("player_name,email\nAnn,ann@x.io\nBo,\nAnn B, ANN@x.io \nCy,\nDi,ann@x.io\n").rows;
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].duplicateOfLine, std::nullopt);
  EXPECT_EQ(rows[1].duplicateOfLine, std::nullopt);
  EXPECT_EQ(rows[2].duplicateOfLine, 2);
  EXPECT_EQ(rows[3].duplicateOfLine, std::nullopt) << "blank e-mails never match";
  EXPECT_EQ(rows[4].duplicateOfLine, 2);

  // A fix of the first re-checks the rows of its old key alone.
  const std::unique_ptr<ImportRowChecks<PlayerImportRow>> checks = playerRowChecks({});
  checks->checkAll(rows);
  // The copy has to be taken before the edit, because checkFix finds the old e-mail's group
  // through it.
  const PlayerImportRow before = rows[0];
  rows[0].email = QStringLiteral("ann.first@x.io");
  // Row 0 is the fixed one; rows 2 and 4 shared its old e-mail. The two blank rows are left alone.
  EXPECT_THAT(checks->checkFix(rows, 0, before), UnorderedElementsAre(0, 2, 4));
  EXPECT_EQ(rows[2].duplicateOfLine, std::nullopt) << "the fix moves the first to the next row";
  EXPECT_EQ(rows[4].duplicateOfLine, 4);
}

// Fixes and removals in any order leave every row as checking them all
// afresh would; a fix names its own row among those it touched.
TEST(PlayersFileTest, ReCheckingWhatAFixTouchesMatchesCheckingEveryRow) {
  // Six spellings but four keys: a, b, c and blank. The variants in case and blanks make repeats
  // common.
  const QStringList emails{"a@x.io", " A@X.io", "b@x.io", "", "c@x.io", "B@x.io "};
  const PlayerChecks invited{.invitedEmails = {"c@x.io"}};
  std::vector<PlayerImportRow> rows;
  for (int line = 2; line < 40; ++line) rows.push_back(player("P", emails[line % emails.size()]));
  // Line numbers are set once and stay with their rows, so after a removal a row's index no longer
  // equals its line minus 2.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].line = int(i) + 2;
  const std::unique_ptr<ImportRowChecks<PlayerImportRow>> checks = playerRowChecks(invited);
  checks->checkAll(rows);
  // A fixed seed gives the same steps on every run, so a failing step number can be reproduced.
  std::mt19937 random(79);
  // Every seventh step removes a row. From 38 rows, the 37th removal comes at step 6 + 36 x 7 =
  // 258, and the loop then ends with one row left, before it reaches 400.
  for (int step = 0; step < 400 && rows.size() > 1; ++step) {
    const int index = int(random() % rows.size());
    std::vector<int> touched;
    if (step % 7 == 6) {
      // Copied before the erase, since checkRemoval needs the e-mail of a row that is no longer in
      // the list.
      const PlayerImportRow removed = rows[std::size_t(index)];
      rows.erase(rows.begin() + index);
      touched = checks->checkRemoval(rows, removed);
    } else {
      const PlayerImportRow before = rows[std::size_t(index)];
      // The new e-mail may equal the old one or differ only in case, so fixes that change no group
      // are covered too.
      rows[std::size_t(index)].email = emails[random() % emails.size()];
      touched = checks->checkFix(rows, index, before);
      EXPECT_THAT(touched, Contains(index));
    }
    // The copy keeps its current marks, so checkAll also has to overwrite old ones and not just
    // add new ones.
    std::vector<PlayerImportRow> afresh = rows;
    playerRowChecks(invited)->checkAll(afresh);
    ASSERT_EQ(rows, afresh) << "step " << step;
    // The indexes refer to the list after the removal, so one counted from before it could point
    // past the end.
    for (const int other : touched) ASSERT_LT(other, int(rows.size()));
  }
}

TEST(PlayersFileTest, AnUnclosedQuoteIsARowOfItsOwn) {
  // The quote opens on the last line and never closes, so the end of the text must still give a
  // row.
  const auto rows = parsePlayersFile("player_name,email\n\"Ann,ann@x.io\n").rows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].quoteError);
  EXPECT_EQ(rows[0].line, 2);
  // Even the readable part of the broken line is not taken over.
  EXPECT_EQ(rows[0].playerName, QString());
  EXPECT_EQ(countRowsWithStatus(rows, ImportRowStatus::ready), 0);
}

TEST(PlayersFileTest, TheTemplateReadsAsTwoReadyPlayers) {
  // Passing no invited e-mails leaves repeats as the only check across rows, and the template has
  // none.
  const auto result = parsePlayersFile(kPlayersTemplateText);
  ASSERT_EQ(result.rows.size(), 2u);
  EXPECT_EQ(countRowsWithStatus(result.rows, ImportRowStatus::ready), 2);
  EXPECT_EQ(result.rows[0].jerseyNumber, 14);
  EXPECT_EQ(result.rows[0].position, "Center");
  EXPECT_EQ(result.rows[1].position, "Defense");
}

}  // namespace
}  // namespace qv::importing
