/*
 * Turns roster rows into the flat sequence of headings and member lines that the roster's lists
 * show. Both builders first split off the manager-only rows and then append headings and rows in
 * display order. Within a group the rows keep the order they came in, so sorting and filtering
 * have to be done beforehand.
 */
#include "features/teams/views/roster/roster_list_items.h"

#include "core/formatting/date_format.h"
#include "features/teams/views/roster/roster_order.h"

namespace qv::teams {

using core::ui::Availability;
using schedule::RosterRow;

namespace {

RosterListItem heading(const QString& text, std::optional<Availability> availability = std::nullopt) {
  // The prefix keeps heading keys apart from the uids used for member lines. The text includes the
  // count, so a heading's key changes when its group grows or shrinks.
  return RosterListItem{.key = QStringLiteral("heading:") + text, .heading = text, .headingAvailability = availability};
}

// Keyed by uid, so a member should occur once in the rows for the keys to be unique.
RosterListItem rowItem(const RosterRow& row) { return RosterListItem{.key = row.member.uid, .row = row}; }

QString countOf(const QString& title, std::size_t count) {
  return title + QStringLiteral(" · ") + QString::number(count);
}

// `start` matters only to the first group, whose title names the weekday of the event.
QString groupTitle(Availability availability, const core::DateTime& start) {
  switch (availability) {
    case Availability::inYes: return QStringLiteral("IN FOR ") + core::formatWeekdayUpper(start);
    case Availability::maybe: return QStringLiteral("MAYBE");
    case Availability::out: return QStringLiteral("OUT");
    case Availability::noReply: return QStringLiteral("NO REPLY");
  }
  return {};
}

void split(const std::vector<RosterRow>& rows, std::vector<RosterRow>& managers, std::vector<RosterRow>& playing) {
  for (const RosterRow& row : rows) (isManagerOnlyRow(row) ? managers : playing).push_back(row);
}

}  // namespace

std::vector<RosterListItem> groupedRosterItems(const std::vector<RosterRow>& rows,
                                               const std::optional<core::DateTime>& nextEventStart) {
  std::vector<RosterRow> managers;
  std::vector<RosterRow> playing;
  split(rows, managers, playing);
  std::vector<RosterListItem> items;
  if (!managers.empty()) {
    items.push_back(heading(countOf(QStringLiteral("Managers"), managers.size())));
    for (const RosterRow& row : managers) items.push_back(rowItem(row));
  }
  // Without an event there is nothing to group by. This heading stays even for an empty list, as
  // "All players · 0".
  if (!nextEventStart) {
    items.push_back(heading(countOf(QStringLiteral("All players"), playing.size())));
    for (const RosterRow& row : playing) items.push_back(rowItem(row));
    return items;
  }
  // This list sets the order of the groups, whatever the order of the enum. A new Availability
  // value has to be added here too, or the rows that have it would drop out of the list.
  for (Availability availability :
       {Availability::inYes, Availability::maybe, Availability::out, Availability::noReply}) {
    std::vector<RosterRow> group;
    for (const RosterRow& row : playing) {
      if (row.availability == availability) group.push_back(row);
    }
    if (group.empty()) continue;
    items.push_back(heading(countOf(groupTitle(availability, *nextEventStart), group.size()), availability));
    for (const RosterRow& row : group) items.push_back(rowItem(row));
  }
  return items;
}

std::vector<RosterListItem> tableRosterItems(const std::vector<RosterRow>& rows) {
  std::vector<RosterRow> managers;
  std::vector<RosterRow> playing;
  split(rows, managers, playing);
  std::vector<RosterListItem> items;
  // The headings exist only to part the two kinds: without managers the table has none, and with
  // managers but nobody playing it ends in "Players · 0".
  if (!managers.empty()) {
    items.push_back(heading(countOf(QStringLiteral("Managers"), managers.size())));
    for (const RosterRow& row : managers) items.push_back(rowItem(row));
    items.push_back(heading(countOf(QStringLiteral("Players"), playing.size())));
  }
  for (const RosterRow& row : playing) items.push_back(rowItem(row));
  return items;
}

}  // namespace qv::teams
