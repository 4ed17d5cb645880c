// The lineup's builder views on their own: diagram geometry, field
// markings, list labels, the picker's rows and the editor's choices.
#include <gtest/gtest.h>

#include "core/theme/theme_scope.h"
#include "core/ui/controls/eased_level.h"
#include "features/schedule/models/lineup_templates.h"
#include "features/schedule/views/lineups/diagram_layout.h"
#include "features/schedule/views/lineups/field_markings.h"
#include "features/schedule/views/lineups/lineup_editor.h"
#include "features/schedule/views/lineups/lineup_group_selector.h"
#include "features/schedule/views/lineups/lineup_list_view.h"
#include "features/schedule/views/lineups/lineup_picker_rows.h"
#include "features/schedule/views/lineups/lineup_player_row.h"
#include "features/schedule/views/lineups/lineup_roster_order.h"
#include "features/schedule/views/lineups/lineup_roster_panel.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/support/event_loop.h"

namespace qv::schedule {
namespace {

using teams::RosterEntry;
using teams::TeamSport;

const LineupTemplate& lineupOf(TeamSport sport) { return lineupTemplateFor(sport, teams::VolleyballFormat::four); }

// A null position leaves the entry's own default, which is how the tests make a player without
// one.
RosterEntry player(const char* uid, const char* name, const char* position = nullptr, std::optional<int> number = {}) {
  RosterEntry entry{.uid = QString::fromLatin1(uid), .displayName = QString::fromLatin1(name)};
  if (position) entry.position = QString::fromLatin1(position);
  entry.jerseyNumber = number;
  return entry;
}

TEST(LineupDiagramLayoutTest, RowsGapsAndLabelWidthsFollowTheSlots) {
  const LineupGroup& forwards = lineupOf(TeamSport::hockey).groups[0];
  const LineupDiagramLayout line = lineupDiagramLayout(forwards, forwards.units[0], 400, false);
  // The surface is 0.82 times as wide as it is high, so a width of 400 gives a height of about
  // 487.8.
  EXPECT_DOUBLE_EQ(line.surface.height(), 400 / 0.82);
  EXPECT_DOUBLE_EQ(line.markerSize, 72);
  EXPECT_DOUBLE_EQ(line.labelWidth, 150);  // wings 240 apart: 234, at most 150
  // An origin is the top left of a slot's label box, not its centre: the slot at half the width
  // starts at 200 - 75 = 125. Vertically it is the marker that is centred, half of 72 above the
  // slot's point.
  EXPECT_DOUBLE_EQ(line.boxOrigins[1].x(), 0.5 * 400 - 75);
  EXPECT_DOUBLE_EQ(line.boxOrigins[1].y(), 0.6 * 400 / 0.82 - 36);

  const LineupGroup& goalies = lineupOf(TeamSport::hockey).groups[2];
  // For the goalie the label takes the surface width less 6, capped at 150: a width of 400 gives
  // 150, and 150 gives 144.
  EXPECT_DOUBLE_EQ(lineupDiagramLayout(goalies, goalies.units[0], 400, false).labelWidth, 150);
  EXPECT_DOUBLE_EQ(lineupDiagramLayout(goalies, goalies.units[0], 150, false).labelWidth, 144);
  // Below 180 the marker bounds cross: the lower one wins, and so does the
  // label's lower bound of a marker and 12.
  const LineupDiagramLayout narrow = lineupDiagramLayout(goalies, goalies.units[0], 100, false);
  EXPECT_DOUBLE_EQ(narrow.markerSize, 36);
  EXPECT_DOUBLE_EQ(narrow.labelWidth, 94);
  // 40 - 6 = 34 falls under the lower bound of marker plus 12, so 36 + 12 = 48 is used.
  EXPECT_DOUBLE_EQ(lineupDiagramLayout(goalies, goalies.units[0], 40, false).labelWidth, 48);
  // The box of 48 is wider than the surface of 40, and its origin is still held at 0 instead of
  // going negative.
  EXPECT_DOUBLE_EQ(lineupDiagramLayout(goalies, goalies.units[0], 40, false).boxOrigins[0].x(), 0);

  // The wide form multiplies the aspect by 1.35, so the same width gets a lower surface: about 361
  // instead of 488.
  EXPECT_DOUBLE_EQ(lineupDiagramLayout(forwards, forwards.units[0], 400, true).surface.height(), 400 / (0.82 * 1.35));
  const LineupGroup& soccer = lineupOf(TeamSport::soccer).groups[0];
  const LineupDiagramLayout xi = lineupDiagramLayout(soccer, soccer.units[0], 150, false);
  EXPECT_DOUBLE_EQ(xi.boxOrigins[1].x(), 0) << "the left back's label box is pushed right to start at 0";
}

TEST(FieldMarkingsTest, MarkingsStandWhereTheFieldPutsThem) {
  EXPECT_TRUE(fieldMarkings(LineupMarking::none, {300, 400}).empty());
  const std::vector<FieldStroke> pitch = fieldMarkings(LineupMarking::pitch, {300, 400});
  ASSERT_EQ(pitch.size(), 4u);
  // A horizontal line has a bounding rectangle of no height. The stroke's width isn't part of the
  // path, so it doesn't show up here.
  EXPECT_EQ(pitch[0].path.boundingRect(), QRectF(0, 200, 300, 0));
  EXPECT_EQ(pitch[1].path.boundingRect(), QRectF(150 - 48, 200 - 48, 96, 96));
  EXPECT_EQ(pitch[2].path.boundingRect(), QRectF(75, 0, 150, 48));
  // 0.88 * 400 = 352, and the box runs down to the bottom edge at 400.
  EXPECT_EQ(pitch[3].path.boundingRect(), QRectF(75, 352, 150, 48));

  const std::vector<FieldStroke> court = fieldMarkings(LineupMarking::volleyballCourt, {300, 300});
  ASSERT_EQ(court.size(), 2u);
  EXPECT_EQ(court[0].path.boundingRect().top(), 6);
  EXPECT_EQ(court[0].width, 5);
  EXPECT_EQ(court[1].path.boundingRect().top(), 150);
  EXPECT_EQ(court[1].width, 1.5);

  // The key's arc is the lower part of its ellipse, lowest at 0.85 h.
  const QRectF arc = fieldMarkings(LineupMarking::basketballKey, {200, 100})[1].path.boundingRect();
  // A tolerance is needed because QPainterPath builds its arcs from Bezier curves, which only come
  // close to the ellipse.
  EXPECT_NEAR(arc.bottom(), 85, 0.01);
  // The arc runs from 0.25 to 2.89 radians, almost but not quite mirrored about the middle, hence
  // the wider tolerance.
  EXPECT_NEAR(arc.center().x(), 100, 0.5);
  EXPECT_TRUE(fieldMarkings(LineupMarking::diamond, {100, 100})[0].filled);
  const std::vector<FieldStroke> circles = fieldMarkings(LineupMarking::fieldHockeyCircles, {100, 100});
  EXPECT_NEAR(circles[1].path.boundingRect().bottom(), 21, 0.01) << "the top circle opens below the top edge";
  EXPECT_NEAR(circles[2].path.boundingRect().top(), 79, 0.01);
}

// The batter's short label is a number, so the trailing text comes from the player's position in
// capitals, and stays empty without one. The pitcher's short label is a letter, so the slot's own
// label is shown whatever position the player has.
TEST(LineupListLabelTest, NumberedSlotsShowThePlayersPositionOthersTheirLabel) {
  const LineupSlot batter{.id = "s3", .shortLabel = "3", .label = "Batter 3"};
  const LineupSlot pitcher{.id = "p", .shortLabel = "P", .label = "Pitcher"};
  EXPECT_EQ(lineupListTrailingLabel(batter, QString("Defense")), "DEFENSE");
  EXPECT_EQ(lineupListTrailingLabel(batter, std::nullopt), "");
  EXPECT_EQ(lineupListTrailingLabel(pitcher, std::nullopt), "PITCHER");
  EXPECT_EQ(lineupListTrailingLabel(pitcher, QString("Catcher")), "PITCHER");
}

TEST(LineupPickerRowsTest, FittingPlayersComeFirstUnderTheSlotLabel) {
  const std::vector<RosterEntry> mixed{player("a", "Ann", "Defense"), player("g1", "Gil", "Goalie"), player("b", "Ben"),
                                       player("g2", "Gus", "Goalie")};
  const std::vector<LineupPickerRow> rows = buildPickerRows(mixed, {"Goalie"}, "Goalie");
  // Four players and two heading rows. Within each part the players keep the order they were given
  // in: Gil before Gus, Ann before Ben.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].heading, "GOALIE");
  EXPECT_EQ(rows[1].entry->uid, "g1");
  EXPECT_EQ(rows[2].entry->uid, "g2");
  EXPECT_EQ(rows[3].kind, LineupPickerRow::Kind::separator);
  EXPECT_EQ(rows[3].heading, "OTHER PLAYERS");
  EXPECT_EQ(rows[4].entry->uid, "a");

  const std::vector<RosterEntry> goalies{player("g1", "Gil", "Goalie"), player("g2", "Gus", "Goalie")};
  // When everyone fits there is nothing to set apart, so the rows are players without any heading.
  for (const LineupPickerRow& row : buildPickerRows(goalies, {"Goalie"}, "Goalie")) {
    EXPECT_EQ(row.kind, LineupPickerRow::Kind::player);
  }
}

TEST(LineupPickerRowsTest, APlayerElsewhereIsAlreadyOnThatUnit) {
  const LineupTemplate& hockey = lineupOf(TeamSport::hockey);
  // Keys read as group, unit and slot. The second names a group that the hockey template doesn't
  // have, as a saved lineup might after its template changed.
  const Lineup lineup{.assignments = {{"fwd:2:c", "a"}, {"old:1:x", "b"}}};
  EXPECT_EQ(placedOnFor(hockey, lineup, "a", QString("fwd:1:c")), QString("Line 2"));
  // The slot being filled is the one the player already holds, so it doesn't count as being
  // elsewhere.
  EXPECT_EQ(placedOnFor(hockey, lineup, "a", QString("fwd:2:c")), std::nullopt);
  EXPECT_EQ(placedOnFor(hockey, lineup, "b", QString("fwd:1:c")), std::nullopt) << "a stale key names no unit";
  // Where the player already stands takes the place of the position: "Center" is left out here,
  // and appears below when there is neither a number nor a placement.
  EXPECT_EQ(playerRowDetails(player("a", "Ann", "Center", 9), QString("Line 2"), false), "#9 · already on Line 2");
  EXPECT_EQ(playerRowDetails(player("a", "Ann", "Center", 9), std::nullopt, true), "#9 · in this spot");
  EXPECT_EQ(playerRowDetails(player("a", "Ann", "Center"), std::nullopt, false), "Center");

  const std::vector<RosterEntry> players{player("a", "Ann"), player("b", "Ben")};
  // An empty list means that nobody is going, so no one is offered. A missing list, as in the last
  // check, means no filter at all, and everyone is.
  EXPECT_TRUE(lineupCandidates(players, QStringList{}, std::nullopt).empty());
  // The uid passed last is let through although the list of those going leaves it out.
  EXPECT_EQ(lineupCandidates(players, QStringList{}, QString("b")).size(), 1u);
  EXPECT_EQ(lineupCandidates(players, std::nullopt, std::nullopt).size(), 2u);
}

TEST(LineupRosterOrderTest, OnlyActivePlayersByNameAndPrintNamesForEveryone) {
  RosterEntry staff = player("s", "Sam");
  staff.managerOnly = true;
  RosterEntry gone = player("g", "Gil");
  gone.active = false;
  // Has a number but no name, to show what each function does with a missing name: it sorts first,
  // prints as "Unnamed" and is left out of the share names.
  const RosterEntry nameless{.uid = "n", .jerseyNumber = 4};
  const std::vector<RosterEntry> roster{player("b", "bea"), staff, gone, player("a", "Al", nullptr, 12), nameless};
  QStringList order;
  for (const RosterEntry& entry : lineupRosterOrder(roster)) order << entry.uid;
  // Sam is dropped as manager only and Gil as inactive, while the print names below still include
  // Sam.
  EXPECT_EQ(order, (QStringList{"n", "a", "b"}));
  const std::map<QString, QString> names = lineupPrintNames(roster);
  EXPECT_EQ(names.at("a"), "#12 Al");
  EXPECT_EQ(names.at("n"), "#4 Unnamed");
  EXPECT_EQ(names.at("s"), "Sam");
  EXPECT_FALSE(lineupShareNames(roster).contains("n"));
}

// The editor with recorded actions, as the lineup screen hands them in.
class LineupEditorTest : public ::testing::Test {
 protected:
  // Hands the editor a whole new lineup, as the controller would after a write. The editor itself
  // stays the same, so its selection and unit carry over from one call to the next. A pick is
  // merely recorded, and shows in the lineup once a test calls this again with the changed
  // assignments. By default nobody is going, which differs from passing no list.
  void show(Lineup lineup, bool wide = true, bool editable = true, std::optional<QStringList> going = QStringList{}) {
    LineupEditorInputs inputs{
        .lineupTemplate = &lineupOf(sport), .lineup = lineup, .players = players, .goingUids = going, .wide = wide};
    // Without the two callbacks the editor is in its read-only form.
    if (editable) {
      inputs.onAssign = [this](const QString& key, const QString& uid) { assigned.emplace_back(key, uid); };
      inputs.onClear = [this](const QString& key) { cleared << key; };
    }
    editor->setInputs(std::move(inputs));
    scope.resize(1000, 800);
    scope.show();
  }
  // Reads hockey's first group whatever the sport is set to. Indexes 0, 1 and 2 are the left wing,
  // centre and right wing.
  const LineupSlot& slot(int unit, int index) const {
    return lineupOf(TeamSport::hockey).groups[0].units[unit].slotList[index];
  }

  TeamSport sport = TeamSport::hockey;
  // Declared before the editor, which takes it as its parent while the members are initialised in
  // order. The parent also deletes the editor, so the raw pointer needs no cleanup.
  core::ThemeScope scope{core::lightTheme()};
  LineupEditor* editor = new LineupEditor(&scope);
  std::vector<RosterEntry> players{player("a", "Ann", "Left Wing"), player("b", "Ben"), player("c", "Cy")};
  std::vector<std::pair<QString, QString>> assigned;
  QStringList cleared;
};

TEST_F(LineupEditorTest, PicksFillTheUnitSlotBySlotAndPickingTheOccupantClears) {
  show(Lineup{}, true, true, QStringList{"a", "b", "c"});
  // Nothing is selected yet, so the target falls to the unit's first open slot.
  EXPECT_EQ(editor->targetSlotKey(), QString("fwd:1:lw"));
  editor->pickPlayer(players[0]);
  EXPECT_EQ(editor->selectedSlotKey(), QString("fwd:1:c"));
  // Brings the first pick back as saved. The selection made by that pick, the centre, must survive
  // the new inputs for Ben to land there.
  show(Lineup{.assignments = {{"fwd:1:lw", "a"}}});
  editor->pickPlayer(players[1]);
  EXPECT_EQ(editor->selectedSlotKey(), QString("fwd:1:rw"));
  EXPECT_EQ(assigned, (std::vector<std::pair<QString, QString>>{{"fwd:1:lw", "a"}, {"fwd:1:c", "b"}}));

  // Ann already holds this slot, so picking her again goes to onClear and adds nothing to the
  // assignments.
  editor->tapSlot(slot(0, 0));
  editor->pickPlayer(players[0]);
  EXPECT_EQ(cleared, QStringList{"fwd:1:lw"}) << "picking the player on the target empties it";
  EXPECT_EQ(editor->selectedSlotKey(), QString("fwd:1:lw")) << "and keeps it selected";
}

TEST_F(LineupEditorTest, APickedPlayerFromAnotherSlotMovesAndAFullUnitTakesNoPick) {
  show(Lineup{.assignments = {{"fwd:2:c", "a"}}});
  editor->tapSlot(slot(0, 2));
  editor->pickPlayer(players[0]);
  EXPECT_EQ(assigned, (std::vector<std::pair<QString, QString>>{{"fwd:1:rw", "a"}}))
      << "the controller empties the old slot in the same write";

  show(Lineup{.assignments = {{"fwd:1:lw", "a"}, {"fwd:1:c", "b"}, {"fwd:1:rw", "c"}}});
  editor->selectUnit(0);
  // With no slot chosen and none open in the unit there is no target, so the pick that follows is
  // dropped and the count stays at the one move above.
  EXPECT_EQ(editor->targetSlotKey(), std::nullopt);
  editor->pickPlayer(players[1]);
  EXPECT_EQ(assigned.size(), 1u);
}

TEST_F(LineupEditorTest, SwitchingUnitOrGroupClearsTheSelectionAndEachGroupKeepsItsUnit) {
  show(Lineup{});
  editor->selectUnit(1);
  editor->tapSlot(slot(1, 1));
  EXPECT_EQ(editor->selectedSlotKey(), QString("fwd:2:c"));
  // Going away and back is what matters: the unit is the same again, but its old selection must
  // not return.
  editor->selectUnit(0);
  editor->selectUnit(1);
  EXPECT_EQ(editor->selectedSlotKey(), std::nullopt);
  editor->selectGroup(1);
  // The second group starts on its own first unit, and the first group is found on its second unit
  // again after coming back.
  EXPECT_EQ(editor->unitIndex(), 0);
  editor->selectGroup(0);
  EXPECT_EQ(editor->unitIndex(), 1);
  platform::testing::settle();
  EXPECT_NE(editor->findChild<LineupGroupSelector*>(), nullptr);
}

TEST_F(LineupEditorTest, TheReadOnlyFormTakesNoTapsAndShowsNoPanel) {
  // No list of those going is passed, so the missing panel and the ignored pick can't be put down
  // to an empty roster.
  show(Lineup{.assignments = {{"fwd:1:c", "b"}}}, true, false, std::nullopt);
  editor->tapSlot(slot(0, 0));
  editor->pickPlayer(players[0]);
  EXPECT_EQ(editor->selectedSlotKey(), std::nullopt);
  EXPECT_TRUE(assigned.empty());
  platform::testing::settle();
  EXPECT_EQ(editor->findChild<QWidget*>("lineup_roster_panel"), nullptr);
}

// A list unit's rows and the roster panel's rows are kept as the lineup
// comes back from the controller: they keep focus, and their tints ease.
TEST_F(LineupEditorTest, ListAndRosterRowsStayAsAPickComesBack) {
  // Must be set before show(), which reads it to choose the template.
  sport = TeamSport::baseball;
  show(Lineup{}, true, true, QStringList{"a", "b", "c"});
  platform::testing::showForInput(scope);
  editor->selectGroup(1);
  auto* list = editor->findChild<LineupListView*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows().size(), 9u);
  // Kept as a pointer so that the checks after the second show() can tell the same row from a new
  // one with equal content.
  LineupListRow* third = list->rows()[2];
  platform::testing::click(third);
  // The third row holds slot s3 of the batting order, and the pick below must go to it.
  EXPECT_EQ(editor->selectedSlotKey(), QString("bat:main:s3"));
  EXPECT_TRUE(third->hasFocus());
  EXPECT_EQ(third->tint().target(), 1);
  EXPECT_TRUE(third->tint().moving()) << "the selected row's tint eases in";

  auto* panel = editor->findChild<LineupRosterPanel*>();
  ASSERT_NE(panel, nullptr);
  const std::vector<LineupPlayerRow*> candidates = panel->rows();
  ASSERT_EQ(candidates.size(), 3u);
  LineupPlayerRow* ben = candidates[1];
  ASSERT_EQ(ben->name(), "Ben");
  platform::testing::click(ben);
  // The click is recorded against the selected slot, but the lineup shown doesn't change until the
  // next show().
  ASSERT_EQ(assigned, (std::vector<std::pair<QString, QString>>{{"bat:main:s3", "b"}}));

  show(Lineup{.assignments = {{"bat:main:s3", "b"}}}, true, true, QStringList{"a", "b", "c"});
  EXPECT_EQ(editor->findChild<LineupListView*>(), list) << "the list stays";
  ASSERT_EQ(list->rows()[2], third);
  EXPECT_EQ(list->rowTextOf(third->slot()), "Ben");
  EXPECT_EQ(third->tint().target(), 0) << "the selection moved on to the first open spot";
  // The search for an open spot starts from the top of the list: after filling s3 the selection
  // goes to the first row, not on to the fourth.
  EXPECT_EQ(list->rows()[0]->tint().target(), 1);
  ASSERT_EQ(panel->rows().size(), 3u);
  ASSERT_EQ(panel->rows()[1], ben) << "the panel keeps the player's row";
  // Focus set by the click is still there because the row wasn't rebuilt. A new widget in its
  // place would have lost it.
  EXPECT_TRUE(ben->hasFocus());
  EXPECT_TRUE(ben->isMarked());
  EXPECT_EQ(ben->tint().target(), 1);
  // Ends the easing at once, so the final level can be checked without waiting for the animation.
  ben->tint().finish();
  EXPECT_EQ(ben->tint().level(), 1);
}

TEST_F(LineupEditorTest, WithNobodyGoingThePanelOffersNobody) {
  // Leaves the list of those going at its empty default, while Ben holds the centre slot. Naming
  // him as the occupant is what brings him back as a candidate.
  show(Lineup{.assignments = {{"fwd:1:c", "b"}}});
  EXPECT_TRUE(editor->candidates(std::nullopt).empty());
  EXPECT_EQ(editor->candidates(QString("b")).size(), 1u) << "the picker still shows the slot's occupant";
}

}  // namespace
}  // namespace qv::schedule
