#pragma once

#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "features/leagues/models/league_game.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/org_announcement.h"
#include "features/leagues/models/org_audit_entry.h"
#include "features/leagues/models/org_bracket.h"
#include "features/leagues/models/org_division.h"
#include "features/leagues/models/org_pending_invite.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "features/leagues/models/team_league_announcement.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_enums.h"
#include "features/teams/models/team_member.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::leagues {

// The most ids one "in" query may carry on the hosted database.
inline constexpr int kOrgIdsPerQuery = 30;
// The newest announcements and audit entries a league's lists show.
inline constexpr int kAnnouncementsShown = 100;
inline constexpr int kAuditEntriesShown = 200;
// The newest league announcements a team's stream carries.
inline constexpr int kTeamAnnouncementsRead = 20;

// A member of a team with the id of its member document.
struct TeamMemberWithId {
  teams::TeamMember member;
  QString uid;
};

// The keys a settings save may change; only the given ones are written.
struct OrgFieldChanges {
  std::optional<QString> name;
  std::optional<teams::TeamSport> sport;
  std::optional<QString> timezone;
  std::optional<QString> colorHex;
};

// The league document and its subcollections, the teams of a league, and
// the few direct writes the league screens make. Streams pass the
// database's errors on unchanged; a document that does not read fails that
// snapshot with the read error (for a list, the whole list).
class OrganizationRepository {
 public:
  explicit OrganizationRepository(platform::docdb::Database& database) : m_database(&database) {}

  // OrganizationUnavailableException while the document is missing, and
  // the league again once it is written.
  platform::async::Stream<Organization> watchOrganization(const QString& orgId) const;
  // The leagues whose document id is in `orgIds`, in one query, as the
  // database answers it (a list the database refuses fails the stream).
  platform::async::Stream<std::vector<Organization>> watchOrganizationsByIds(const QList<QString>& orgIds) const;
  // One read of the leagues whose document id is in `orgIds`, in queries of
  // at most kOrgIdsPerQuery ids, sorted by id.
  platform::async::Task<std::vector<Organization>> organizationsByIds(QList<QString> orgIds) const;

  platform::async::Stream<std::vector<OrgAdmin>> watchOrgAdmins(const QString& orgId) const;
  // None while admins/{uid} does not exist.
  platform::async::Stream<std::optional<OrgAdmin>> watchMyOrgAdmin(const QString& orgId, const QString& uid) const;
  // The team documents whose orgId is the league.
  platform::async::Stream<std::vector<teams::Team>> watchOrgTeams(const QString& orgId) const;
  // Newest createdAt first.
  platform::async::Stream<std::vector<OrgSeason>> watchOrgSeasons(const QString& orgId) const;
  platform::async::Stream<std::vector<OrgDivision>> watchOrgDivisions(const QString& orgId,
                                                                      const QString& seasonId) const;
  // The newest kAnnouncementsShown by createdAt.
  platform::async::Stream<std::vector<OrgAnnouncement>> watchOrgAnnouncements(const QString& orgId) const;
  // Earliest startTime first.
  platform::async::Stream<std::vector<LeagueGame>> watchOrgGames(const QString& orgId, const QString& seasonId) const;
  platform::async::Stream<std::vector<OrgBracket>> watchOrgBrackets(const QString& orgId,
                                                                    const QString& seasonId) const;
  // The newest kAuditEntriesShown by createdAt.
  platform::async::Stream<std::vector<OrgAuditEntry>> watchOrgAuditLog(const QString& orgId) const;
  // Invites stored with claimed false; one without the key is not matched.
  platform::async::Stream<std::vector<OrgPendingInvite>> watchOrgPendingInvites(const QString& orgId) const;
  // The newest kTeamAnnouncementsRead announcements delivered to the team,
  // newest sentAt first.
  platform::async::Stream<std::vector<TeamLeagueAnnouncement>> watchTeamLeagueAnnouncements(
      const QString& teamId) const;

  // Each uid once, in first-seen order, mapped to its e-mail; a uid whose
  // user document is missing, holds no e-mail or cannot be read is left
  // out. Never fails for one user.
  platform::async::Task<std::map<QString, QString>> emailsByUid(QList<QString> uids) const;
  // Every member document of the team, with its id; a failed read fails
  // the call.
  platform::async::Task<std::vector<TeamMemberWithId>> teamMembersWithIds(QString teamId) const;

  // Updates exactly the given keys of organizations/{orgId}.
  platform::async::Task<> updateOrgFields(QString orgId, OrgFieldChanges changes) const;
  // With a draft id, changes only its title and body; without, writes a new
  // draft. Returns the draft's id.
  platform::async::Task<QString> saveAnnouncementDraft(QString orgId, std::optional<QString> draftId, QString title,
                                                       QString body, QString createdBy,
                                                       std::optional<QString> createdByName) const;
  platform::async::Task<> deleteAnnouncement(QString orgId, QString announcementId) const;
  // A division of the season with no teams yet; returns its id.
  platform::async::Task<QString> createDivision(QString orgId, QString name, QString seasonId) const;
  platform::async::Task<> setDivisionTeams(QString orgId, QString divisionId, QList<QString> teamIds) const;

  bool operator==(const OrganizationRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::leagues
