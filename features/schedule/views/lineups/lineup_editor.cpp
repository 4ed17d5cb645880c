/*
 * Holds the choice of group, unit and slot while players are placed in a lineup, and redraws from
 * that choice and the latest inputs. A change to either ends in refresh(), which lays out the
 * column when the mode has changed, fills its four keyed slots and then feeds the roster panel.
 * The lineup is not altered here: placements leave through onAssign and onClear, and the drawing
 * follows once new inputs arrive. When wide and editable, a tap selects a slot and the panel
 * supplies the player; when narrow, a tap asks for the player through a sheet.
 */
#include "features/schedule/views/lineups/lineup_editor.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/keyed_slot.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/schedule/views/lineups/lineup_diagram_view.h"
#include "features/schedule/views/lineups/lineup_group_selector.h"
#include "features/schedule/views/lineups/lineup_list_view.h"
#include "features/schedule/views/lineups/lineup_picker_rows.h"
#include "features/schedule/views/lineups/lineup_player_picker.h"
#include "features/schedule/views/lineups/lineup_roster_panel.h"
#include "features/schedule/views/lineups/retire_widget.h"
#include "platform/async/task.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

constexpr int kColumnMaxWidth = 560;
constexpr int kPanelGap = 32;

// Brings a remembered index back into range, since the template may have shrunk since it was
// stored: index 3 with two entries gives 1. The zero for an empty count keeps std::clamp from
// getting an upper bound below its lower one, which is undefined.
int clampedIndex(int index, std::size_t count) {
  return count == 0 ? 0 : std::clamp(index, 0, static_cast<int>(count) - 1);
}

// The sheet's answer reaches the controller even when the editor is gone.
platform::async::Task<> pickThroughSheet(QPointer<QWidget> context, LineupSlotRef slot,
                                         const LineupTemplate* lineupTemplate, Lineup lineup,
                                         std::vector<teams::RosterEntry> candidates,
                                         std::function<void(const QString&, const QString&)> onAssign,
                                         std::function<void(const QString&)> onClear) {
  platform::async::Task<std::optional<QString>> asking =
      pickPlayerForSlot(context, slot, lineupTemplate, std::move(lineup), std::move(candidates));
  const std::optional<QString> answer = co_await std::move(asking);
  // The answer has three cases: no value leaves the slot as it is, an empty string clears it, and
  // anything else is the uid to place there.
  if (!answer) co_return;
  const QString key = lineupSlotKey(slot);
  if (answer->isEmpty()) {
    if (onClear) onClear(key);
  } else if (onAssign) {
    onAssign(key, *answer);
  }
}

}  // namespace

LineupEditor::LineupEditor(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("lineup_editor"));
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(kPanelGap);
}

int LineupEditor::groupIndex() const { return clampedIndex(m_group, m_inputs.lineupTemplate->groups.size()); }

// The template must be set and hold at least one group, because the clamped index is 0 even for an
// empty list. refresh() checks the pointer before it gets here.
const LineupGroup& LineupEditor::currentGroup() const { return m_inputs.lineupTemplate->groups[groupIndex()]; }

// Looks up the unit last chosen in this group, so going to another group and back returns to it. A
// group with no entry yet starts at its first unit. The stored number stays unclamped; only the
// value read is limited.
int LineupEditor::unitIndex() const {
  const LineupGroup& group = currentGroup();
  const auto remembered = m_unitByGroup.find(group.id);
  return clampedIndex(remembered == m_unitByGroup.end() ? 0 : remembered->second, group.units.size());
}

const LineupUnit& LineupEditor::currentUnit() const { return currentGroup().units[unitIndex()]; }

// Players without a display name get no entry. Should a uid occur twice, emplace keeps the name
// met first.
std::map<QString, QString> LineupEditor::names() const {
  std::map<QString, QString> names;
  for (const teams::RosterEntry& entry : m_inputs.players) {
    if (entry.displayName) names.emplace(entry.uid, *entry.displayName);
  }
  return names;
}

std::vector<teams::RosterEntry> LineupEditor::candidates(const std::optional<QString>& occupant) const {
  return lineupCandidates(m_inputs.players, m_inputs.goingUids, occupant);
}

// A selected slot wins even when it is already filled, which is how a placed player gets replaced.
// The result is empty when nothing is selected and the unit has no open slot; pickPlayer() then
// does nothing.
std::optional<QString> LineupEditor::targetSlotKey() const {
  if (m_selected) return m_selected;
  return firstOpenSlotKey(currentGroup(), currentUnit(), m_inputs.lineup);
}

void LineupEditor::setInputs(LineupEditorInputs inputs) {
  m_inputs = std::move(inputs);
  refresh();
}

// The selected slot belongs to the unit being left, so it is dropped before the redraw. Otherwise
// the next pick would fill a slot that is no longer on screen.
void LineupEditor::selectGroup(int index) {
  m_group = index;
  m_selected.reset();
  refresh();
}

void LineupEditor::selectUnit(int index) {
  // Stored under the group's id rather than its index, so the memory follows the group if the
  // template's order changes.
  m_unitByGroup[currentGroup().id] = index;
  m_selected.reset();
  refresh();
}

void LineupEditor::tapSlot(const LineupSlot& slot) {
  if (!isEditable()) return;
  const LineupSlotRef ref{&currentGroup(), &currentUnit(), &slot};
  const QString key = lineupSlotKey(ref);
  // With the roster panel beside the column, a tap just marks the target; the player comes later
  // through pickPlayer(). The narrow layout has no panel and goes on to the sheet below.
  if (m_inputs.wide) {
    m_selected = key;
    refresh();
    return;
  }
  // The current holder of the slot goes into the candidate list's making, unlike in the panel,
  // where refresh() passes no occupant.
  const auto held = m_inputs.lineup.assignments.find(key);
  const std::optional<QString> occupant =
      held == m_inputs.lineup.assignments.end() ? std::nullopt : std::optional<QString>(held->second);
  platform::async::spawn(pickThroughSheet(QPointer<QWidget>(this), ref, m_inputs.lineupTemplate, m_inputs.lineup,
                                          candidates(occupant), m_inputs.onAssign, m_inputs.onClear),
                         QStringLiteral("lineup player pick"));
}

void LineupEditor::pickPlayer(const teams::RosterEntry& entry) {
  if (!isEditable()) return;
  const std::optional<QString> target = targetSlotKey();
  if (!target) return;
  const auto held = m_inputs.lineup.assignments.find(*target);
  // Picking the player who already holds the target slot works as a toggle and takes them out. The
  // selection stays, so another player can be picked for the same slot.
  if (held != m_inputs.lineup.assignments.end() && held->second == entry.uid) {
    if (m_inputs.onClear) m_inputs.onClear(*target);
    return;
  }
  // The next open slot is worked out on a local copy with the placement already applied, because
  // the real lineup changes only when new inputs come in. With slots A, B and C open and A the
  // target, the copy has A filled and the search moves on to B. Searching the present lineup would
  // give A again.
  const Lineup ahead = applyAssignmentPatch(m_inputs.lineup, placementPatch(m_inputs.lineup, *target, entry.uid));
  const std::optional<QString> next = firstOpenSlotKey(currentGroup(), currentUnit(), ahead);
  // Must come after the search above: the callback may replace m_inputs before it returns, and the
  // search would then run on other data. isEditable() has already made sure that onAssign is set.
  m_inputs.onAssign(*target, entry.uid);
  // The action may have handed new inputs in already; the selection stands.
  m_selected = next;
  refresh();
}

void LineupEditor::clearSelectedSlot() {
  if (!m_selected || !m_inputs.onClear) return;
  // The key is copied out because the selection is dropped before the callback runs. If onClear
  // hands in new inputs at once, that redraw already shows no selected slot.
  const QString key = *m_selected;
  m_selected.reset();
  m_inputs.onClear(key);
  refresh();
}

void LineupEditor::placeColumn(bool besidePanel) {
  m_besidePanel = besidePanel;
  // The members are set to null as their widgets are retired, so none of them points at a widget
  // on its way out. The panel goes too when the new layout has no place for it.
  retireWidget(std::exchange(m_scroll, nullptr));
  retireWidget(std::exchange(m_column, nullptr));
  if (!besidePanel) retireWidget(std::exchange(m_panel, nullptr));
  m_column = new QWidget;
  m_column->setMaximumWidth(kColumnMaxWidth);
  auto* layout = new QVBoxLayout(m_column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  // New slots remember no keys, so the fillColumn() that follows in refresh() builds all four
  // parts again. The order of this list is their order from top to bottom.
  for (ui::KeyedSlot** slot : {&m_selector, &m_units, &m_unit, &m_hint}) {
    *slot = new ui::KeyedSlot;
    layout->addWidget(*slot);
  }
  layout->addStretch(1);
  // Without a panel the column sits directly in the row, at the top left. Beside the panel it is
  // wrapped in a scroll area, so it scrolls on its own while the roster stays put.
  if (!besidePanel) {
    m_row->insertWidget(0, m_column, 1, Qt::AlignTop | Qt::AlignLeft);
    return;
  }
  m_scroll = ui::makeVerticalScrollArea(m_column);
  m_row->insertWidget(0, m_scroll, 1);
  if (!m_panel) {
    m_panel = new LineupRosterPanel;
    m_row->addWidget(m_panel);
  }
}

void LineupEditor::fillColumn() {
  const LineupTemplate& lineupTemplate = *m_inputs.lineupTemplate;
  const LineupGroup& group = currentGroup();
  const LineupUnit& unit = currentUnit();
  const int groupAt = groupIndex();
  const int unitAt = unitIndex();

  QStringList titles;
  for (const LineupGroup& each : lineupTemplate.groups) titles << each.title;
  // The key names everything the selector shows, the titles and the chosen index, as in "A|B|1".
  // Anything newly shown by the widget has to go into the key as well, or a change to it would not
  // appear. With fewer than two groups there is nothing to choose and no widget is made.
  m_selector->set(titles.join(QLatin1Char('|')) + QLatin1Char('|') + QString::number(groupAt),
                  [this, titles, groupAt]() -> QWidget* {
                    if (titles.size() < 2) return nullptr;
                    return new LineupGroupSelector(titles, groupAt, [this](int index) { selectGroup(index); });
                  });
  QStringList unitNames;
  for (const LineupUnit& each : group.units) unitNames << each.name;
  // The group's id is part of the key, so two groups whose units bear the same names still count
  // as different.
  m_units->set(
      group.id + QLatin1Char('|') + unitNames.join(QLatin1Char('|')) + QLatin1Char('|') + QString::number(unitAt),
      [this, unitNames, unitAt]() -> QWidget* {
        if (unitNames.size() < 2) return nullptr;
        auto* pills = new QWidget;
        auto* wrap = new ui::WrapLayout(8, 8, pills);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < static_cast<int>(unitNames.size()); ++i) {
          wrap->addWidget(new ui::PavChoicePill(unitNames[i], i == unitAt, [this, i] { selectUnit(i); }));
        }
        return pills;
      });

  LineupUnitInputs unitInputs{.group = &group,
                              .unit = &unit,
                              .lineup = m_inputs.lineup,
                              .names = names(),
                              .positions = {},
                              .selectedSlotKey = m_selected,
                              .onTapSlot = {},
                              .wide = m_inputs.wide};
  // Left empty in the read-only lineup, which is how the views learn that slots take no taps.
  if (isEditable()) unitInputs.onTapSlot = [this](const LineupSlot& slot) { tapSlot(slot); };
  if (group.kind == LineupGroupKind::list) {
    for (const teams::RosterEntry& entry : m_inputs.players) {
      if (entry.position) unitInputs.positions.emplace(entry.uid, *entry.position);
    }
    // The same unit's rows stay; they take the new inputs in place.
    m_unit->set(QStringLiteral("list|%1|%2").arg(group.id, unit.id), [this, &unitInputs] {
      m_list = new LineupListView(unitInputs);
      return m_list;
    });
    // Runs after set(), which has just filled m_list if the unit is new. The builder above
    // therefore copies unitInputs, and they can be moved from only here.
    m_list->setInputs(std::move(unitInputs));
  } else {
    // The diagram is drawn anew; a key that always differs rebuilds it.
    m_unit->set(QStringLiteral("diagram|%1").arg(++m_diagrams),
                [&unitInputs] { return new LineupDiagramView(std::move(unitInputs)); });
  }

  const bool editable = isEditable();
  const bool wide = m_inputs.wide;
  // Clearing is offered here only when wide, and only for a selected slot that holds someone. It
  // is part of the key below, so the button comes and goes with the selection.
  const bool mayClear = wide && m_selected && m_inputs.lineup.assignments.contains(*m_selected);
  m_hint->set(
      QStringLiteral("%1|%2|%3").arg(editable).arg(wide).arg(mayClear), [this, editable, wide, mayClear]() -> QWidget* {
        if (!editable) return nullptr;
        auto* hint = new QWidget;
        auto* line = new QHBoxLayout(hint);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new ui::ThemedIcon(QStringLiteral("info_outline"), 18,
                                           [](const core::AppTheme& theme) { return theme.scheme.onSurfaceVariant; }),
                        0, Qt::AlignTop);
        const QString text =
            wide ? QStringLiteral("Click a position, then a player on the right. Anyone already placed moves here.")
                 : QStringLiteral(
                       "Tap any position to open the roster and assign a player. Anyone already placed moves here.");
        line->addWidget(new ui::ThemedText(text,
                                           [](const core::AppTheme& theme) {
                                             return theme.text.bodySmall.withColor(theme.scheme.onSurfaceVariant);
                                           },
                                           {.maxLines = 0}),
                        1);
        if (mayClear) {
          auto* clear = new ui::PavTextButton(QStringLiteral("Clear spot"), [this] { clearSelectedSlot(); },
                                              {.key = QStringLiteral("lineup_clear_selected")});
          line->addWidget(clear, 0, Qt::AlignTop);
        }
        return hint;
      });
}

// The order matters: placeColumn() creates the keyed slots that fillColumn() writes to, and also
// the panel that gets its inputs last. Without a template nothing is touched, so whatever was
// drawn before stays.
void LineupEditor::refresh() {
  if (!m_inputs.lineupTemplate) return;
  const bool besidePanel = isEditable() && m_inputs.wide;
  if (!m_column || besidePanel != m_besidePanel) placeColumn(besidePanel);
  fillColumn();
  if (!besidePanel) return;
  // The panel is told the same target that pickPlayer() will fill, so what it shows and what a
  // pick does agree.
  const std::optional<QString> target = targetSlotKey();
  const std::optional<LineupSlotRef> ref =
      target ? resolveSlotKey(*m_inputs.lineupTemplate, *target) : std::optional<LineupSlotRef>();
  m_panel->setInputs(m_inputs.lineupTemplate, m_inputs.lineup, candidates(std::nullopt), ref,
                     [this](const teams::RosterEntry& entry) { pickPlayer(entry); });
}

}  // namespace qv::schedule
