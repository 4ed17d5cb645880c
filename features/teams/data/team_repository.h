#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_pending_invite.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::teams {

// The team document and its members, seasons, invites and unread marks.
// Streams pass the database's errors on unchanged, and a document that does
// not read fails its stream's value with the read error.
class TeamRepository {
 public:
  explicit TeamRepository(platform::docdb::Database& database) : m_database(&database) {}

  // The team each time it changes; TeamNotFoundException while the document
  // is missing, and the team again once it is written.
  platform::async::Stream<Team> watchTeam(const QString& teamId) const;
  // Every member, in the database's order.
  platform::async::Stream<std::vector<TeamMember>> watchTeamMembers(const QString& teamId) const;
  // None while the member document does not exist.
  platform::async::Stream<std::optional<TeamMember>> watchTeamMember(const QString& teamId, const QString& uid) const;
  // Newest first by createdAt.
  platform::async::Stream<std::vector<Season>> watchSeasons(const QString& teamId) const;
  // Unclaimed invites, newest first by createdAt, undated ones last.
  platform::async::Stream<std::vector<TeamPendingInvite>> watchPendingInvites(const QString& teamId) const;
  // One aggregate query; no member document is read.
  platform::async::Task<int> countTeamMembers(QString teamId) const;
  // Clears the member's unread flag of one area ("schedule", "chat", "polls",
  // "payments"); for "chat" also stamps the member's chatLastReadAt with the
  // server's time. Never fails: a failure only means the mark waits for the
  // next visit.
  platform::async::Task<> markAreaRead(QString teamId, QString uid, QString area) const;
  // One update of teams/{teamId} with the single key `jersey`.
  platform::async::Task<> updateJersey(QString teamId, JerseyDesign design) const;
  // One update of the member's document with the single key `role` (a
  // TeamRole value name); fails when the document does not exist.
  platform::async::Task<> updateMemberRole(QString teamId, QString uid, QString roleName) const;
  // One update of teams/{teamId} with only the keys given. The sport is not
  // among them: it changes through the changeTeamSport callable.
  platform::async::Task<> updateTeamDetails(QString teamId, std::optional<QString> name,
                                            std::optional<VolleyballFormat> volleyballFormat) const;

  bool operator==(const TeamRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::teams
