#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "features/teams/data/team_function_results.h"
#include "features/teams/models/team_enums.h"
#include "features/teams/models/team_role.h"
#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::teams {

// The team callables: the one place that knows their names and their
// request and response keys. Optional request keys are left out when absent,
// never sent as null. A callable's failure arrives as its
// FunctionsException; an answer missing a key the app reads, or holding it
// with the wrong type, fails with core::TypeError.
class TeamFunctionsRepository {
 public:
  explicit TeamFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // The new team's id.
  platform::async::Task<QString> createTeam(QString name, TeamSport sport, std::optional<QString> seasonName,
                                            std::optional<QString> orgId) const;
  platform::async::Task<InviteInfo> getInviteInfo(QString code) const;
  // The new invite's code; an e-mail invite when an address is given.
  platform::async::Task<QString> createInvite(QString teamId, TeamRole role, std::optional<QString> email) const;
  platform::async::Task<JoinResult> redeemInvite(QString code) const;
  platform::async::Task<> revokeTeamInvite(QString teamId, QString code) const;
  // `email` only when the invite goes to a new address.
  platform::async::Task<> resendTeamInvite(QString teamId, QString code, std::optional<QString> email) const;
  platform::async::Task<> removeMember(QString teamId, QString uid) const;
  // Sends the member's profile for review (reportMember).
  platform::async::Task<> reportMember(QString teamId, QString uid) const;
  // role: admin or coach.
  platform::async::Task<> promoteToManager(QString teamId, QString uid, TeamRole role) const;
  platform::async::Task<> leaveTeam(QString teamId) const;
  platform::async::Task<> deleteTeam(QString teamId) const;
  // The photo's address; the bytes travel as standard Base64 of a JPEG.
  platform::async::Task<QString> uploadTeamPhoto(QString teamId, QByteArray imageBytes) const;
  // The team's sport, which also clears every position on the running
  // season's roster (positions belong to a sport); the database's rules
  // refuse a direct write of `sport`.
  platform::async::Task<> changeTeamSport(QString teamId, TeamSport sport) const;
  // The new running season's id. The server moves the team's upcoming league
  // games onto it and, with `carryFrom`, that season's active roster.
  platform::async::Task<QString> startTeamSeason(QString teamId, QString name, std::optional<QString> carryFrom) const;

  bool operator==(const TeamFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::teams
