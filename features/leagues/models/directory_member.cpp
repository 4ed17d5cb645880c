/*
 * Turns team memberships into the rows of a member directory and decides which rows a search or
 * filter keeps. Building the list settles the shown name first, then looks up the e-mail by uid,
 * then sorts, so the matching functions work on finished rows. They hold no state and can be
 * called in any order.
 */
#include "features/leagues/models/directory_member.h"

#include <algorithm>

#include "core/records/enum_names.h"

namespace qv::leagues {

std::vector<DirectoryMember> directoryOf(const std::vector<DirectoryEntry>& entries,
                                         const std::map<QString, QString>& emailsByUid) {
  std::vector<DirectoryMember> members;
  members.reserve(entries.size());
  for (const DirectoryEntry& entry : entries) {
    // Trimming comes before the empty check, so a name of blanks becomes "Unnamed" just as a
    // missing one does.
    const QString name = entry.displayName.value_or(QString()).trimmed();
    const auto email = emailsByUid.find(entry.uid);
    members.push_back({.uid = entry.uid,
                       .name = name.isEmpty() ? QStringLiteral("Unnamed") : name,
                       .teamName = entry.teamName,
                       .role = entry.role,
                       .email = email == emailsByUid.end() ? std::nullopt : std::optional(email->second)});
  }
  // The fallback name is already in place here, so unnamed members sort under U.
  std::stable_sort(members.begin(), members.end(), [](const DirectoryMember& a, const DirectoryMember& b) {
    return a.name.toLower() < b.name.toLower();
  });
  return members;
}

bool matchesMemberSearch(const DirectoryMember& member, const QString& search) {
  if (search.trimmed().isEmpty()) return true;
  // Only the blank check trims. Typing " hawks" finds "Harbor Hawks" but not a team called
  // "Hawks".
  const QString needle = search.toLower();
  return member.name.toLower().contains(needle) || member.teamName.toLower().contains(needle) ||
         member.email.value_or(QString()).toLower().contains(needle);
}

bool matchesMemberFilter(const DirectoryMember& member, OrgMemberFilter filter) {
  switch (filter) {
    case OrgMemberFilter::all: return true;
    case OrgMemberFilter::managers: return teams::isStaffRole(member.role);
    case OrgMemberFilter::players: return !teams::isStaffRole(member.role);
  }
  // Reached only by a value outside the enumerators, which then hides nobody.
  return true;
}

QString memberFilterLabel(OrgMemberFilter filter) {
  switch (filter) {
    case OrgMemberFilter::all: return QStringLiteral("All");
    case OrgMemberFilter::managers: return QStringLiteral("Managers");
    case OrgMemberFilter::players: return QStringLiteral("Players");
  }
  return {};
}

QString memberRoleLabel(teams::TeamRole role) { return core::enumName(role).toUpper(); }

}  // namespace qv::leagues
