/*
 * Holds the rules by which the roster is filtered, sorted, counted and labelled. The functions
 * work on plain rows and keep no state; RosterSort alone remembers the column and direction that
 * sortRosterRows takes. isManagerOnlyRow is the shared test for who counts as playing, used by the
 * counts here and by the list and badge code.
 */
#include "features/teams/views/roster/roster_order.h"

#include <algorithm>

#include "features/teams/models/team_role.h"

namespace qv::teams {

using schedule::RosterRow;

// A uid that occurs twice keeps its last status, and a member missing from the ledger gets no
// entry.
UidMap<dues::DuesStatus> duesStatusByUid(const dues::TeamLedger& ledger) {
  UidMap<dues::DuesStatus> statuses;
  for (const dues::MemberBalance& member : ledger.members)
    statuses.insertOrAssign(member.uid, dues::memberDuesStatus(member));
  return statuses;
}

// No filter passes all rows. With one, rows without a position drop out, and the comparison is
// case-sensitive, unlike the sort by position.
std::vector<RosterRow> filterRosterRows(const std::vector<RosterRow>& rows, const std::optional<QString>& filter) {
  if (!filter) return rows;
  std::vector<RosterRow> passing;
  for (const RosterRow& row : rows) {
    const QString position = row.entry ? row.entry->position.value_or(QString()) : QString();
    if (!position.isEmpty() && position == *filter) passing.push_back(row);
  }
  return passing;
}

namespace {

std::optional<int> numberOf(const RosterRow& row) { return row.entry ? row.entry->jerseyNumber : std::nullopt; }

std::optional<QString> positionOf(const RosterRow& row) {
  const QString position = row.entry ? row.entry->position.value_or(QString()) : QString();
  return position.isEmpty() ? std::nullopt : std::optional(position.toLower());
}

// Rows without a key after every row with one, in both directions.
template <class Key>
bool keyedBefore(const std::optional<Key>& a, const std::optional<Key>& b, bool ascending) {
  // Decided before the direction is looked at: 7, 12, none ascending becomes 12, 7, none
  // descending. Two rows without a key count as equal, which the sort needs for a consistent
  // order.
  if (!a || !b) return a.has_value() && !b.has_value();
  return ascending ? *a < *b : *b < *a;
}

template <class Key>
bool before(const Key& a, const Key& b, bool ascending) {
  // Swaps the operands instead of negating the result. A negated `<` would be true for equal keys,
  // which std::stable_sort doesn't allow.
  return ascending ? a < b : b < a;
}

}  // namespace

// Stable, so rows with equal keys keep their earlier order, in descending order too. Names and
// positions ignore case; availability and dues follow the order of their enum values.
void sortRosterRows(std::vector<RosterRow>& rows, RosterSortColumn column, bool ascending) {
  std::stable_sort(rows.begin(), rows.end(), [column, ascending](const RosterRow& a, const RosterRow& b) {
    switch (column) {
      case RosterSortColumn::number: return keyedBefore(numberOf(a), numberOf(b), ascending);
      case RosterSortColumn::name:
        return before(schedule::rosterRowName(a).toLower(), schedule::rosterRowName(b).toLower(), ascending);
      case RosterSortColumn::position: return keyedBefore(positionOf(a), positionOf(b), ascending);
      case RosterSortColumn::availability: return before(a.availability, b.availability, ascending);
      case RosterSortColumn::dues: return before(a.duesStatus, b.duesStatus, ascending);
    }
    return false;
  });
}

// A second tap on the same column turns the direction round; a new column starts ascending,
// whatever the last direction was.
void RosterSort::tap(RosterSortColumn tapped) {
  if (column == tapped) {
    ascending = !ascending;
    return;
  }
  column = tapped;
  ascending = true;
}

// A manager who plays counts in both: the list shows them among the players.
RosterCounts rosterCounts(const std::vector<RosterRow>& rows) {
  RosterCounts counts;
  for (const RosterRow& row : rows) {
    // Two separate tests, not an either-or, so the two counts can add up to more than the rows.
    if (isManagerRole(row.member.role)) ++counts.managers;
    if (!isManagerOnlyRow(row)) ++counts.players;
  }
  return counts;
}

// One player and two managers in "Spring 2027" give "1 player · 2 managers · Spring 2027". Zero
// takes the plural.
QString rosterEyebrowText(const RosterCounts& counts, const std::optional<QString>& seasonName) {
  QString text = QString::number(counts.players) +
                 (counts.players == 1 ? QStringLiteral(" player") : QStringLiteral(" players")) +
                 QStringLiteral(" · ") + QString::number(counts.managers) +
                 (counts.managers == 1 ? QStringLiteral(" manager") : QStringLiteral(" managers"));
  if (seasonName) text += QStringLiteral(" · ") + *seasonName;
  return text;
}

// Lists the exceptions, so a sport added to the enum counts as numbered unless it is named here.
bool isNumberedSport(TeamSport sport) { return sport != TeamSport::pickleball && sport != TeamSport::tennis; }

// A member without a roster entry counts as playing.
bool isManagerOnlyRow(const RosterRow& row) { return row.entry && row.entry->managerOnly; }

QString roleLabel(TeamRole role) {
  switch (role) {
    case TeamRole::coach: return QStringLiteral("Coach");
    case TeamRole::admin: return QStringLiteral("Admin");
    case TeamRole::captain: return QStringLiteral("Captain");
    case TeamRole::player: return QStringLiteral("Player");
  }
  return {};
}

}  // namespace qv::teams
