// The card a shared lineup posts and its message text.
#include <gtest/gtest.h>

#include "core/records/record_errors.h"
#include "features/schedule/models/lineup_templates.h"
#include "features/schedule/print/lineup_card_builder.h"

namespace qv::schedule {
namespace {

using teams::TeamSport;

// Has an id because buildLineupCard refuses an event without one.
const TeamEvent kGame{.id = QString("e1"), .title = "Rovers", .startTime = core::DateTime::local(2026, 3, 7, 19)};

TEST(LineupCardTest, RowsGoUnitByUnitWithSurnames) {
  const LineupTemplate& baseball = lineupTemplateFor(TeamSport::baseball, teams::VolleyballFormat::four);
  // The last key names a group the baseball template does not have, so "bo" must appear for
  // "field:main:p" alone.
  const std::map<QString, QString> assignments{{"field:main:ss", "ada"}, {"field:main:p", "bo"},
                                               {"bat:main:s1", "ada"},   {"bat:main:s2", "cy"},
                                               {"bat:main:s3", "dee"},   {"gone:main:s1", "bo"}};
  // Covers stray spaces, a one-word name and a blank one; "dee" has no entry at all.
  const std::map<QString, QString> names{{"ada", "  Ada   Park "}, {"bo", "Bo"}, {"cy", "   "}};
  const QList<LineupCardRow> rows = lineupCardRows(baseball, assignments, names);
  ASSERT_EQ(rows.size(), 2);
  // FLD comes before BAT although "bat" sorts before "field" in the map, which pins the template's
  // order.
  EXPECT_EQ(rows[0], (LineupCardRow{"FLD", "Bo (P) · Park (SS)"}));
  EXPECT_EQ(rows[1], (LineupCardRow{"BAT", "1. Park · 2. Unnamed · 3. Unnamed"}));
}

TEST(LineupCardTest, TheCardAndItsTextAreFixedFromTheEvent) {
  const LineupTemplate& hockey = lineupTemplateFor(TeamSport::hockey, teams::VolleyballFormat::four);
  // With nobody placed the card keeps its header and has no rows, so its text is one line with no
  // newline after it.
  const LineupCard empty = buildLineupCard(kGame, hockey, {}, {}, "s1");
  EXPECT_EQ(empty.header, "LINES · ROVERS · SAT, MAR 7");
  EXPECT_EQ(empty.eventId, "e1");
  EXPECT_EQ(empty.seasonId, "s1");
  EXPECT_TRUE(empty.rows.isEmpty());
  EXPECT_EQ(lineupCardShareText(empty), "LINES · ROVERS · SAT, MAR 7");

  // One placed slot is enough to give a line its row; "bo" is placed but has no name.
  const LineupCard card =
      buildLineupCard(kGame, hockey, {{"fwd:1:c", "ada"}, {"g:backup:g", "bo"}}, {{"ada", "Ada Park"}}, "s1");
  EXPECT_EQ(lineupCardShareText(card), "LINES · ROVERS · SAT, MAR 7\nL1 Park (C)\nG2 Unnamed (G)");
  EXPECT_TRUE(core::printRecord(card).startsWith("LineupCard(eventId: e1, seasonId: s1, header: "));

  // FAIL() is reached only when nothing is thrown; the catch then checks the exact message.
  try {
    buildLineupCard(TeamEvent{.title = "Rovers"}, hockey, {}, {}, "s1");
    FAIL();
  } catch (const core::ArgumentError& error) {
    EXPECT_EQ(error.message(), "Event has no id");
  }
}

}  // namespace
}  // namespace qv::schedule
