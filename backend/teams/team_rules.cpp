#include "backend/teams/team_rules.h"

#include <exception>
#include <optional>

#include "backend/core/request_time.h"
#include "backend/core/text_limits.h"
#include "backend/teams/changed_keys.h"
#include "backend/teams/request_values.h"
#include "backend/teams/team_role_checks.h"
#include "core/records/record.h"
#include "features/leagues/models/league_role.h"
#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_paths.h"
#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "platform/docdb/rules.h"

namespace qv::backend::teams {

namespace {

namespace docdb = platform::docdb;
using namespace qv::teams;
using docdb::Access;
using docdb::AccessRequest;

const QString kTeam = QStringLiteral("teams/{teamId}");
const QString kMember = kTeam + QStringLiteral("/members/{uid}");
const QString kSeason = kTeam + QStringLiteral("/seasons/{seasonId}");
const QString kRosterEntry = kSeason + QStringLiteral("/rosterEntries/{uid}");
const QString kInvite = kTeam + QStringLiteral("/pendingInvites/{code}");
const QString kUnread = kTeam + QStringLiteral("/unread/{uid}");
const QString kEvent = kSeason + QStringLiteral("/events/{eventId}");
const QString kRsvp = kEvent + QStringLiteral("/rsvps/{uid}");
const QString kLineup = kEvent + QStringLiteral("/lineups/{lineupId}");

template <class R>
std::optional<R> readAs(const docdb::Map* data) {
  if (!data) return std::nullopt;
  try {
    return core::fromData<R>(*data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool isMember(const AccessRequest& request) { return callerTeamRole(request).has_value(); }

bool isStaff(const AccessRequest& request) {
  const std::optional<TeamRole> role = callerTeamRole(request);
  return role && isStaffRole(*role);
}

bool isSignedIn(const AccessRequest& request) { return request.uid.has_value(); }

// The owner or an admin of the league the team (as `team` holds it) is in:
// the league's dashboard and dues roll-up read its teams and their members,
// its roster turnover the team's seasons and rosters.
bool runsLeagueOf(const AccessRequest& request, const std::optional<docdb::Map>& team) {
  if (!request.uid || !team) return false;
  const auto orgId = team->find(QStringLiteral("orgId"));
  if (orgId == team->end() || orgId->second.type() != docdb::ValueType::String) return false;
  return qv::leagues::leagueRoleOf(orgId->second.toString(), request.uid, request.lookup) !=
         qv::leagues::LeagueRole::none;
}

bool mayReadTeam(const AccessRequest& request) {
  return isMember(request) || runsLeagueOf(request, request.stored ? std::optional(*request.stored) : std::nullopt);
}

bool mayReadMembers(const AccessRequest& request) {
  return isMember(request) || runsLeagueOf(request, request.document(QStringLiteral("teams/") +
                                                                     request.params.value(QStringLiteral("teamId"))));
}

bool isCallersOwn(const AccessRequest& request) {
  return request.uid && *request.uid == request.params.value(QStringLiteral("uid"));
}

// The stored name of a role the app knows; an unknown one would read as a
// player but is refused in a write.
std::optional<TeamRole> writtenRole(const docdb::Map& data) {
  const auto found = data.find(QStringLiteral("role"));
  if (found == data.end() || found->second.type() != docdb::ValueType::String) return std::nullopt;
  return core::enumFromName<TeamRole>(found->second.toString());
}

bool mayUpdateTeam(const AccessRequest& request) {
  const std::optional<TeamRole> role = callerTeamRole(request);
  if (!role || !request.incoming) return false;
  for (const QString& key : changedKeys(request.stored, *request.incoming)) {
    // The sport changes only through changeTeamSport, which also clears
    // the roster's positions, and the running season only through
    // startTeamSeason, which carries the team's league games along.
    const bool allowed = key == QLatin1String("name") || key == QLatin1String("volleyballFormat") ? isAdminRole(*role)
                         : key == QLatin1String("jersey")                                         ? isStaffRole(*role)
                                                                                                  : false;
    if (!allowed) return false;
  }
  std::optional<Team> team;
  try {
    team = teamFromData(*request.incoming, request.params.value(QStringLiteral("teamId")));
  } catch (const std::exception&) {
    return false;
  }
  return isStoredName(team->name);
}

// A direct role change goes down to captain or player only (promotions are
// the callable's), never of one's own role, and by a manager of that member.
bool isRoleChange(const AccessRequest& request, TeamRole callerRole) {
  const std::optional<TeamMember> before = readAs<TeamMember>(request.stored);
  const std::optional<TeamRole> after = writtenRole(*request.incoming);
  if (!before || !after || isCallersOwn(request)) return false;
  return (*after == TeamRole::captain || *after == TeamRole::player) && mayManage(callerRole, before->role);
}

bool mayUpdateMember(const AccessRequest& request) {
  const std::optional<TeamRole> role = callerTeamRole(request);
  if (!role || !request.stored || !request.incoming || !readAs<TeamMember>(request.incoming)) return false;
  const QSet<QString> changed = changedKeys(request.stored, *request.incoming);
  // Writing a member's role again unchanged is still a role change, judged alike.
  const bool roleWrite =
      changed == QSet<QString>{QStringLiteral("role")} || (changed.isEmpty() && !isCallersOwn(request));
  if (roleWrite) return isRoleChange(request, *role);
  if (!isCallersOwn(request)) return false;
  const QSet<QString> ownKeys{QStringLiteral("displayName"), QStringLiteral("chatLastReadAt")};
  return ownKeys.contains(changed) &&
         (!changed.contains(QStringLiteral("displayName")) ||
          fitsLength(readAs<TeamMember>(request.incoming)->displayName, kMaxPersonNameLength));
}

// A manager writes any member's entry; a member their own, leaving whether
// it is active and manager-only as it was.
bool mayWriteRosterEntry(const AccessRequest& request) {
  const std::optional<TeamRole> role = callerTeamRole(request);
  const std::optional<RosterEntry> entry = readAs<RosterEntry>(request.incoming);
  if (!role || !entry || entry->uid != request.params.value(QStringLiteral("uid"))) return false;
  const bool fits = fitsLength(entry->displayName, kMaxPersonNameLength) &&
                    fitsLength(entry->position, kMaxShortTextLength) &&
                    (!entry->jerseyNumber || (*entry->jerseyNumber >= 0 && *entry->jerseyNumber <= 99));
  if (!fits) return false;
  if (isManagerRole(*role)) return true;
  if (!isCallersOwn(request)) return false;
  const RosterEntry before = readAs<RosterEntry>(request.stored).value_or(RosterEntry{.uid = entry->uid});
  return entry->active == before.active && entry->managerOnly == before.managerOnly;
}

// Staff write events within the form's limits; a new event is the caller's,
// dated now, and an edit keeps who made it and when. Which league game an
// event mirrors and the league's result of it are the server's to write: a
// client neither sets nor changes them.
bool mayWriteEvent(const AccessRequest& request) {
  const std::optional<schedule::TeamEvent> event = readAs<schedule::TeamEvent>(request.incoming);
  if (!event || !isStaff(request)) return false;
  if (!fitsLength(event->title, kMaxShortTextLength) || !fitsLength(event->location, kMaxShortTextLength) ||
      !fitsLength(event->notes, kMaxLongTextLength))
    return false;
  const schedule::TeamEvent before = readAs<schedule::TeamEvent>(request.stored).value_or(schedule::TeamEvent{});
  if (event->leagueGameId != before.leagueGameId || event->teamScore != before.teamScore ||
      event->opponentScore != before.opponentScore)
    return false;
  if (!request.stored)
    return event->createdBy == *request.uid &&
           isNearRequestTime(request.incoming, QStringLiteral("createdAt"), request);
  const QSet<QString> changed = changedKeys(request.stored, *request.incoming);
  return !changed.contains(QStringLiteral("createdBy")) && !changed.contains(QStringLiteral("createdAt"));
}

// An answer for an event of that season, by the member answering.
bool mayWriteRsvp(const AccessRequest& request) {
  const std::optional<schedule::Rsvp> rsvp = readAs<schedule::Rsvp>(request.incoming);
  if (!isCallersOwn(request) || !isMember(request) || !rsvp || rsvp->uid != *request.uid) return false;
  const QString path = request.path.section(QLatin1Char('/'), 0, -3);
  return request.document(path).has_value();
}

bool isPublished(const docdb::Map* lineup) {
  const std::optional<schedule::Lineup> read = readAs<schedule::Lineup>(lineup);
  return read && read->status == schedule::LineupStatus::published;
}

bool mayReadLineup(const AccessRequest& request) {
  const std::optional<TeamRole> role = callerTeamRole(request);
  return role && (isStaffRole(*role) || isPublished(request.stored));
}

// Staff write the event's one lineup document, and only in a shape every
// member can still read.
bool mayWriteLineup(const AccessRequest& request) {
  return request.params.value(QStringLiteral("lineupId")) == QLatin1String(schedule::kLineupDocumentId) &&
         isStaff(request) && readAs<schedule::Lineup>(request.incoming).has_value();
}

bool isOwnUnread(const AccessRequest& request) { return isCallersOwn(request) && isMember(request); }

}  // namespace

std::optional<TeamRole> callerTeamRole(const AccessRequest& request) {
  if (!request.uid) return std::nullopt;
  const QString teamId = request.params.value(QStringLiteral("teamId"));
  const std::optional<docdb::Map> member =
      request.document(QStringLiteral("teams/%1/members/%2").arg(teamId, *request.uid));
  if (!member) return std::nullopt;
  const std::optional<TeamMember> record = readAs<TeamMember>(&*member);
  if (!record || record->uid != *request.uid) return std::nullopt;
  return record->role;
}

void addTeamRules(docdb::Rules& rules) {
  // A teams query may run for anyone signed in and sees only the caller's
  // own teams and those of the leagues the caller runs, so My teams reads
  // them with one "in" query and a league its teams by orgId.
  rules.allow(kTeam, {Access::Get}, mayReadTeam);
  rules.allowList(kTeam, isSignedIn, mayReadTeam);
  rules.allow(kTeam, {Access::Update}, mayUpdateTeam);

  rules.allowReads(kMember, mayReadMembers);
  rules.allow(kMember, {Access::Update}, mayUpdateMember);

  // Seasons are started by startTeamSeason.
  rules.allowReads(kSeason, mayReadMembers);

  // A league's admins read the seasons and roster entries of its teams as
  // they read the members: the roster turnover and the league's roster
  // export list them.
  rules.allowReads(kRosterEntry, mayReadMembers);
  rules.allow(kRosterEntry, {Access::Create, Access::Update}, mayWriteRosterEntry);

  rules.allow(kInvite, {Access::Get}, isStaff);
  rules.allowList(kInvite, isStaff, nullptr);

  rules.allow(kUnread, {Access::Get, Access::Create, Access::Update}, isOwnUnread);

  // The team's schedule, with its answers' tallies, is shown to its league's
  // admins too, as its roster is.
  rules.allowReads(kEvent, mayReadMembers);
  rules.allow(kEvent, {Access::Create, Access::Update}, mayWriteEvent);
  rules.allow(kEvent, {Access::Delete}, isStaff);

  rules.allowReads(kRsvp, mayReadMembers);
  rules.allow(kRsvp, {Access::Create, Access::Update}, mayWriteRsvp);

  rules.allow(kLineup, {Access::Get}, mayReadLineup);
  rules.allowList(kLineup, isMember, mayReadLineup);
  rules.allow(kLineup, {Access::Create, Access::Update}, mayWriteLineup);
}

}  // namespace qv::backend::teams
