/*
 * Turns positions in a lineup template into text keys and back, and builds the numbered units and
 * lists that templates are made of. A key is written from three ids and read by walking down from
 * group to unit to slot, each step searching only inside the one found before. The functions keep
 * no state; resolved references point into the caller's template.
 */
#include "features/schedule/models/lineup_template.h"

namespace qv::schedule {

namespace {

const QChar kKeySeparator = QLatin1Char(':');

template <class T>
const T* firstWithId(const std::vector<T>& items, const QString& id) {
  // The first match wins, so a repeated id would hide the later item. The pointer stays valid only
  // while the vector is unchanged.
  for (const T& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace

QString templateTitleUpper(const LineupTemplate& lineupTemplate) { return lineupTemplate.title.toUpper(); }

QString lineupSlotKey(const QString& groupId, const QString& unitId, const QString& slotId) {
  return groupId + kKeySeparator + unitId + kKeySeparator + slotId;
}

QString lineupSlotKey(const LineupSlotRef& ref) { return lineupSlotKey(ref.group->id, ref.unit->id, ref.slot->id); }

std::optional<LineupSlotRef> resolveSlotKey(const LineupTemplate& lineupTemplate, const QString& key) {
  // The split keeps empty parts: "::" gives three and passes the count, then fails at the group
  // lookup, while "" gives one.
  const QStringList parts = key.split(kKeySeparator);
  if (parts.size() != 3) return std::nullopt;
  const LineupGroup* group = firstWithId(lineupTemplate.groups, parts[0]);
  // A null from one level carries through to the next, so the single check on slot covers all
  // three lookups.
  const LineupUnit* unit = group ? firstWithId(group->units, parts[1]) : nullptr;
  const LineupSlot* slot = unit ? firstWithId(unit->slotList, parts[2]) : nullptr;
  if (!slot) return std::nullopt;
  return LineupSlotRef{group, unit, slot};
}

std::optional<QString> firstOpenSlotKey(const LineupGroup& group, const LineupUnit& unit, const Lineup& lineup) {
  for (const LineupSlot& slot : unit.slotList) {
    QString key = lineupSlotKey(group.id, unit.id, slot.id);
    // Presence of the key decides, not the uid stored under it.
    if (!lineup.assignments.contains(key)) return key;
  }
  return std::nullopt;
}

LineupGroup numberedListGroup(const QString& id, const QString& title, const QString& noun, const QString& prefix,
                              int count) {
  LineupUnit unit{.id = QStringLiteral("main"), .name = noun, .shortName = prefix, .slotList = {}};
  for (int n = 1; n <= count; ++n) {
    const QString number = QString::number(n);
    unit.slotList.push_back(
        {.id = QStringLiteral("s") + number, .shortLabel = number, .label = noun + QLatin1Char(' ') + number});
  }
  return LineupGroup{.id = id, .title = title, .units = {unit}, .kind = LineupGroupKind::list};
}

std::vector<LineupUnit> numberedUnits(const QString& noun, const QString& prefix, int count,
                                      const std::vector<LineupSlot>& unitSlots) {
  std::vector<LineupUnit> units;
  for (int n = 1; n <= count; ++n) {
    const QString number = QString::number(n);
    // Each unit gets its own copy of the slots; the unit id keeps their keys apart.
    units.push_back(
        {.id = number, .name = noun + QLatin1Char(' ') + number, .shortName = prefix + number, .slotList = unitSlots});
  }
  return units;
}

}  // namespace qv::schedule
