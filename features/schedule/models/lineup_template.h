#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/records/enum_names.h"
#include "features/schedule/models/lineup.h"

// The fixed, per-sport model a lineup is placed on: groups (pages such as
// "Forwards"), their units (a line, a rotation) and the units' slots. Slot
// keys join the three ids with ":"; ids never contain ":".
namespace qv::schedule {

QV_ENUM(LineupGroupKind, list, diagram);
// The painter selects by position: keep the order.
QV_ENUM(LineupMarking, none, iceCenterLine, pitch, basketballKey, diamond, yardLines, volleyballCourt, centerLine,
        fieldHockeyCircles, endZones);

// Colours as opaque-or-translucent ARGB.
struct LineupFieldStyle {
  std::uint32_t surfaceColor = 0;
  std::optional<std::uint32_t> borderColor;
  LineupMarking marking = LineupMarking::none;
  std::uint32_t lineColor = 0;
};

struct LineupSlot {
  QString id;
  QString shortLabel;
  QString label;
  // The marker's centre as fractions of the diagram's width and height.
  double x = 0.5;
  double y = 0.5;
  // A lineman on the line of scrimmage: a square marker.
  bool onLine = false;
};

struct LineupUnit {
  QString id;
  QString name;
  QString shortName;
  std::vector<LineupSlot> slotList;
};

struct LineupGroup {
  QString id;
  QString title;
  std::vector<LineupUnit> units;
  LineupGroupKind kind = LineupGroupKind::list;
  std::optional<LineupFieldStyle> fieldStyle;  // diagram groups only
  std::optional<QString> zoneCaption;
  std::optional<QString> formationCaption;
  double markerSize = 64;
  double aspectRatio = 0.9;
  // Headings above the slots at these 0-based indexes (list view).
  std::map<int, QString> sectionHeadings;
};

struct LineupTemplate {
  QString title;
  std::vector<LineupGroup> groups;
  // A slot's short label to the roster positions that suit it.
  std::map<QString, QStringList> fittingPositions;
};

// A slot with the group and unit it belongs to; the pointers are into a
// template, which outlives the reference (templates are built once).
struct LineupSlotRef {
  const LineupGroup* group = nullptr;
  const LineupUnit* unit = nullptr;
  const LineupSlot* slot = nullptr;

  bool operator==(const LineupSlotRef&) const = default;
};

QString templateTitleUpper(const LineupTemplate& lineupTemplate);
QString lineupSlotKey(const QString& groupId, const QString& unitId, const QString& slotId);
QString lineupSlotKey(const LineupSlotRef& ref);
// None unless the key has three parts naming a group, a unit of it and a
// slot of that unit.
std::optional<LineupSlotRef> resolveSlotKey(const LineupTemplate& lineupTemplate, const QString& key);
// The first slot of the unit whose key the lineup does not hold; none when
// every slot is taken.
std::optional<QString> firstOpenSlotKey(const LineupGroup& group, const LineupUnit& unit, const Lineup& lineup);
// A list group of `count` slots "s1".."sN" labelled "<noun> <n>", in one
// unit "main".
LineupGroup numberedListGroup(const QString& id, const QString& title, const QString& noun, const QString& prefix,
                              int count);
// Units "1".."N" named "<noun> <n>" and short "<prefix><n>", all holding the
// same slots.
std::vector<LineupUnit> numberedUnits(const QString& noun, const QString& prefix, int count,
                                      const std::vector<LineupSlot>& unitSlots);

}  // namespace qv::schedule
