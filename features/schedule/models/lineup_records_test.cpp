// Lineup documents, the slot keys and the templates of every sport.
#include <gtest/gtest.h>

#include <QSet>

#include "core/records/record_errors.h"
#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_templates.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using teams::TeamSport;
using teams::VolleyballFormat;

// The format matters for volleyball alone, so tests of the other sports leave it at its default.
const LineupTemplate& templateOf(TeamSport sport, VolleyballFormat format = VolleyballFormat::four) {
  return lineupTemplateFor(sport, format);
}

TEST(LineupRecordTest, StatusAndAssignmentsReadLeniently) {
  // An empty document equals a default Lineup: draft, nobody placed, and neither updatedBy nor
  // updatedAt set.
  EXPECT_EQ(core::fromData<Lineup>({}), Lineup{});
  // "archived" is text but no LineupStatus name, so it falls back to draft instead of throwing.
  EXPECT_EQ(core::fromData<Lineup>({{"status", "archived"}}).status, LineupStatus::draft);
  const Lineup read =
      core::fromData<Lineup>({{"status", "published"}, {"assignments", docdb::Map{{"xi:xi:gk", "u1"}}}});
  EXPECT_EQ(read.status, LineupStatus::published);
  EXPECT_EQ(read.assignments, (std::map<QString, QString>{{"xi:xi:gk", "u1"}}));
  // The key is fine here; the number 7 in place of a uid is what makes the read throw.
  EXPECT_THROW(core::fromData<Lineup>({{"assignments", docdb::Map{{"xi:xi:gk", 7}}}}), core::TypeError);
  // Comparing just the start leaves the printed form of the later fields open.
  EXPECT_TRUE(core::printRecord(read).startsWith("Lineup(status: LineupStatus.published"));
}

TEST(LineupRecordTest, APlacementMovesThePlayerAndUnplacesTheOccupant) {
  const Lineup lineup{.assignments = {{"fwd:1:lw", "ada"}, {"fwd:1:c", "bo"}}};
  // ada's old key maps to none and her new key to her uid. bo needs no entry, since overwriting
  // fwd:1:c already removes him.
  EXPECT_EQ(placementPatch(lineup, "fwd:1:c", "ada"),
            (LineupPatch{{"fwd:1:lw", std::nullopt}, {"fwd:1:c", QString("ada")}}));
  // On the key she already holds, the patch must not also carry a none for it, or the placement
  // would empty the slot.
  EXPECT_EQ(placementPatch(lineup, "fwd:1:lw", "ada"), (LineupPatch{{"fwd:1:lw", QString("ada")}}));
  // Once applied, the none entry has erased fwd:1:lw rather than leaving it with an empty uid, so
  // a single assignment remains.
  const Lineup moved = applyAssignmentPatch(lineup, placementPatch(lineup, "fwd:1:c", "ada"));
  EXPECT_EQ(moved.assignments, (std::map<QString, QString>{{"fwd:1:c", "ada"}}));
  EXPECT_EQ(slotKeyOfPlayer(moved, "bo"), std::nullopt);
  EXPECT_EQ(slotKeyOfPlayer(moved, "ada"), QString("fwd:1:c"));
}

TEST(LineupTemplateTest, EverySportsSlotsAreUniquePerUnitAndTheirKeysResolve) {
  for (const TeamSport sport : core::enumValues<TeamSport>()) {
    for (const VolleyballFormat format : {VolleyballFormat::four, VolleyballFormat::six}) {
      const LineupTemplate& model = templateOf(sport, format);
      ASSERT_FALSE(model.groups.empty());
      for (const LineupGroup& group : model.groups) {
        ASSERT_FALSE(group.units.empty()) << group.id.toStdString();
        EXPECT_EQ(group.fieldStyle.has_value(), group.kind == LineupGroupKind::diagram) << group.id.toStdString();
        for (const LineupUnit& unit : group.units) {
          // The set starts afresh for each unit because ids may repeat between units: every hockey
          // line has its own "lw".
          QSet<QString> ids;
          for (const LineupSlot& slot : unit.slotList) {
            EXPECT_FALSE(ids.contains(slot.id)) << slot.id.toStdString();
            ids.insert(slot.id);
            const auto ref = resolveSlotKey(model, lineupSlotKey(group.id, unit.id, slot.id));
            ASSERT_TRUE(ref.has_value());
            // Comparing addresses, not values, proves the key leads back to this very slot. Two
            // units with the same id in one group would fail here, as the lookup stops at the
            // first.
            EXPECT_EQ(ref->slot, &slot);
          }
        }
      }
    }
  }
}

TEST(LineupTemplateTest, SportsShareTheirTemplatesAsTheyShould) {
  EXPECT_EQ(templateOf(TeamSport::hockey).title, "Lines");
  EXPECT_EQ(templateOf(TeamSport::soccer).title, "Lineup");
  // Equal addresses show that both sports are served by one built template, not by two alike.
  EXPECT_EQ(&templateOf(TeamSport::softball), &templateOf(TeamSport::baseball));
  EXPECT_EQ(&templateOf(TeamSport::tennis), &templateOf(TeamSport::pickleball));

  const LineupGroup& four = templateOf(TeamSport::volleyball, VolleyballFormat::four).groups[0];
  const LineupGroup& six = templateOf(TeamSport::volleyball, VolleyballFormat::six).groups[0];
  EXPECT_EQ(four.units.size(), 2u);
  EXPECT_EQ(four.units[0].slotList.size(), 4u);
  EXPECT_EQ(six.units.size(), 3u);
  EXPECT_EQ(six.units[0].slotList.size(), 6u);
  EXPECT_EQ(six.units[0].slotList[0].id, "p4");
  EXPECT_EQ(six.units[2].name, "Rotation 3");
  EXPECT_EQ(six.units[2].shortName, "R3");

  const LineupTemplate& kickball = templateOf(TeamSport::kickball);
  const LineupTemplate& baseball = templateOf(TeamSport::baseball);
  EXPECT_TRUE(resolveSlotKey(kickball, "field:main:p").has_value());
  // The sizes are asserted first because the loop indexes both lists by baseball's length.
  ASSERT_EQ(kickball.groups[0].units[0].slotList.size(), baseball.groups[0].units[0].slotList.size());
  for (std::size_t i = 0; i < baseball.groups[0].units[0].slotList.size(); ++i) {
    EXPECT_EQ(kickball.groups[0].units[0].slotList[i].id, baseball.groups[0].units[0].slotList[i].id);
  }
  EXPECT_EQ(kickball.groups[1].title, "Kicking order");
  EXPECT_EQ(kickball.fittingPositions, baseball.fittingPositions);

  const LineupGroup& rugby = templateOf(TeamSport::rugby).groups[0];
  // Heading keys are 0-based slot indexes, so 8 is the place above the ninth slot, number 9.
  EXPECT_EQ(rugby.sectionHeadings.at(8), "BACKS · 9–15");
  EXPECT_EQ(templateOf(TeamSport::cricket).groups[1].units[0].slotList[10].label, "Fielder 11");
}

TEST(LineupTemplateTest, OnlyAThreePartKeyNamingAGroupUnitAndSlotResolves) {
  const LineupTemplate& hockey = templateOf(TeamSport::hockey);
  const auto second = resolveSlotKey(hockey, "fwd:2:lw");
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->unit->name, "Line 2");
  EXPECT_NE(lineupSlotKey(*second), lineupSlotKey(*resolveSlotKey(hockey, "fwd:1:lw")));
  // In order: two parts, four parts, an unknown group, a line beyond the four, a slot of another
  // group, a single empty part, and three empty parts that match no group.
  for (const char* key : {"fwd:2", "fwd:2:lw:x", "mid:2:lw", "fwd:9:lw", "fwd:2:g", "", "::"}) {
    EXPECT_EQ(resolveSlotKey(hockey, key), std::nullopt) << key;
  }
}

TEST(LineupTemplateTest, TheFirstOpenSlotSkipsHeldKeysEvenEmptyOnes) {
  const LineupGroup& group = templateOf(TeamSport::hockey).groups[0];
  const LineupUnit& line = group.units[1];
  EXPECT_EQ(firstOpenSlotKey(group, line, Lineup{}), QString("fwd:2:lw"));
  EXPECT_EQ(firstOpenSlotKey(group, line, Lineup{.assignments = {{"fwd:2:lw", ""}, {"fwd:1:c", "u"}}}),
            QString("fwd:2:c"));
  EXPECT_EQ(
      firstOpenSlotKey(group, line, Lineup{.assignments = {{"fwd:2:lw", "a"}, {"fwd:2:c", "b"}, {"fwd:2:rw", "c"}}}),
      std::nullopt);
}

}  // namespace
}  // namespace qv::schedule
