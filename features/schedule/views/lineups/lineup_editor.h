#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_template.h"
#include "features/teams/models/roster_entry.h"

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace qv::core::ui {
class KeyedSlot;
}

namespace qv::schedule {

class LineupListView;
class LineupRosterPanel;

// What the editor shows and may do. Without `onAssign` it is the read-only
// lineup: no hint, no roster panel, taps on slots do nothing.
struct LineupEditorInputs {
  const LineupTemplate* lineupTemplate = nullptr;
  Lineup lineup;
  std::vector<teams::RosterEntry> players;  // active, not manager-only, sorted
  std::optional<QStringList> goingUids;     // who may be placed
  std::function<void(const QString& key, const QString& uid)> onAssign;
  std::function<void(const QString& key)> onClear;
  bool wide = false;
};

// Staff place players one unit at a time: choose a group, a unit, then a
// slot and a player. The choice of group, unit and slot lives here only;
// every placement goes out through the actions at once.
class LineupEditor : public QWidget {
  Q_OBJECT
 public:
  explicit LineupEditor(QWidget* parent = nullptr);

  // New data keeps the chosen group, unit and slot (clamped to the template).
  void setInputs(LineupEditorInputs inputs);

  bool isEditable() const { return static_cast<bool>(m_inputs.onAssign); }
  int groupIndex() const;
  int unitIndex() const;
  const std::optional<QString>& selectedSlotKey() const { return m_selected; }
  // The slot a pick in the roster panel fills: the selected one, else the
  // unit's first open slot.
  std::optional<QString> targetSlotKey() const;
  std::vector<teams::RosterEntry> candidates(const std::optional<QString>& occupant) const;

  void selectGroup(int index);
  void selectUnit(int index);
  void tapSlot(const LineupSlot& slot);
  void pickPlayer(const teams::RosterEntry& entry);
  void clearSelectedSlot();

 private:
  const LineupGroup& currentGroup() const;
  const LineupUnit& currentUnit() const;
  std::map<QString, QString> names() const;
  void refresh();
  // The column of selectors, unit and hint, and around it the scroll area
  // beside the roster panel (wide and editable) or nothing.
  void placeColumn(bool besidePanel);
  // Brings the column to the inputs: each part is made again only when what
  // it shows changes, and a list unit's rows change in place.
  void fillColumn();

  LineupEditorInputs m_inputs;
  int m_group = 0;
  std::map<QString, int> m_unitByGroup;
  std::optional<QString> m_selected;

  QHBoxLayout* m_row;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_column = nullptr;
  bool m_besidePanel = false;
  core::ui::KeyedSlot* m_selector = nullptr;
  core::ui::KeyedSlot* m_units = nullptr;
  core::ui::KeyedSlot* m_unit = nullptr;
  core::ui::KeyedSlot* m_hint = nullptr;
  QPointer<LineupListView> m_list;
  int m_diagrams = 0;
  LineupRosterPanel* m_panel = nullptr;
};

}  // namespace qv::schedule
