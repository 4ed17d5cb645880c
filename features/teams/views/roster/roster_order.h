#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/dues/models/team_ledger.h"
#include "features/schedule/state/roster_rows.h"
#include "features/teams/models/team_enums.h"

namespace qv::teams {

// Every ledger member's dues status by uid.
UidMap<dues::DuesStatus> duesStatusByUid(const dues::TeamLedger& ledger);

// The rows whose entry has a position exactly equal to the filter; every
// row without a filter.
std::vector<schedule::RosterRow> filterRosterRows(const std::vector<schedule::RosterRow>& rows,
                                                  const std::optional<QString>& filter);

// Sorted by the column (equal keys keep their order). Descending reverses
// the comparison, but rows without a number or position stay last.
void sortRosterRows(std::vector<schedule::RosterRow>& rows, RosterSortColumn column, bool ascending);

// What tapping a column's header does to the sort: the same column flips
// the direction, another becomes the column, ascending.
struct RosterSort {
  std::optional<RosterSortColumn> column;
  bool ascending = true;

  void tap(RosterSortColumn tapped);
  bool operator==(const RosterSort&) const = default;
};

// Managers by role (admin or coach); players, every row but the manager-only
// ones, so a manager who plays counts in both, as the list shows them.
struct RosterCounts {
  int players = 0;
  int managers = 0;
};
RosterCounts rosterCounts(const std::vector<schedule::RosterRow>& rows);

// "10 players · 2 managers · Spring 2027".
QString rosterEyebrowText(const RosterCounts& counts, const std::optional<QString>& seasonName);

// Whether the sport shows jersey numbers and positions: every sport but
// pickleball and tennis.
bool isNumberedSport(TeamSport sport);

bool isManagerOnlyRow(const schedule::RosterRow& row);

// "Coach", "Admin", "Captain" or "Player".
QString roleLabel(TeamRole role);

}  // namespace qv::teams
