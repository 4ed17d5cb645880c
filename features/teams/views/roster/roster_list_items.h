#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "core/ui/display/availability.h"
#include "features/schedule/state/roster_rows.h"

namespace qv::teams {

// One line of the roster's lists: a section heading or a member's row.
struct RosterListItem {
  QString key;
  QString heading;  // a heading when not empty
  // The heading's colour: the availability's, or faint without one.
  std::optional<core::ui::Availability> headingAvailability;
  std::optional<schedule::RosterRow> row;

  bool isHeading() const { return !row.has_value(); }
  bool operator==(const RosterListItem&) const = default;
};

// The narrow list: "Managers · n" with the manager-only rows, then the
// playing rows under "All players · n" or, with a next event, grouped by
// answer ("IN FOR SATURDAY · 4", "MAYBE · 1", ...), empty groups left out.
std::vector<RosterListItem> groupedRosterItems(const std::vector<schedule::RosterRow>& rows,
                                               const std::optional<core::DateTime>& nextEventStart);

// The wide table's body, in the rows' order: with manager-only rows,
// "Managers · n" and theirs, then "Players · n"; then the playing rows.
std::vector<RosterListItem> tableRosterItems(const std::vector<schedule::RosterRow>& rows);

}  // namespace qv::teams
