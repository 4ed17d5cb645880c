#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "features/leagues/models/league_enums.h"
#include "features/teams/models/team_role.h"

// The league member directory: one entry per team membership.
namespace qv::leagues {

struct DirectoryMember {
  QString uid;
  QString name;  // the display name, or "Unnamed"
  QString teamName;
  teams::TeamRole role = teams::TeamRole::player;
  std::optional<QString> email;

  bool operator==(const DirectoryMember&) const = default;
};

// A member as read from one team, before the e-mails are known.
struct DirectoryEntry {
  QString uid;
  std::optional<QString> displayName;
  QString teamName;
  teams::TeamRole role = teams::TeamRole::player;
};

// One member per entry with its e-mail (none when the map has none), sorted
// by name ignoring case; equal names keep the entries' order.
std::vector<DirectoryMember> directoryOf(const std::vector<DirectoryEntry>& entries,
                                         const std::map<QString, QString>& emailsByUid);
// A search blank after trimming matches all; otherwise the text as typed,
// lower-cased, must occur in the lower-cased name, team name or e-mail.
bool matchesMemberSearch(const DirectoryMember& member, const QString& search);
// Managers are the staff roles (admin, coach, captain); players the rest.
bool matchesMemberFilter(const DirectoryMember& member, OrgMemberFilter filter);
QString memberFilterLabel(OrgMemberFilter filter);  // "All", "Managers", "Players"
QString memberRoleLabel(teams::TeamRole role);      // "ADMIN", "COACH", "CAPTAIN", "PLAYER"

}  // namespace qv::leagues
