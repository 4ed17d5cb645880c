#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "features/leagues/models/league_enums.h"
#include "features/teams/models/team_enums.h"
#include "platform/async/task.h"

namespace qv::backend::seed {

class SeedSession;

// A league of the scenarios: created by its owner, run with its admins.
struct LeaguePlan {
  QString name;
  qv::teams::TeamSport sport = qv::teams::TeamSport::other;
  QString colorHex;
  QString owner;       // the key of the account that creates it
  QStringList admins;  // keys of the accounts that joined as admins
};

// No league callable exists yet, so the league documents are written with
// the backend's own session, in the stored shapes of the league records
// (Organization, OrgAdmin, OrgAuditEntry) that the league callables will
// write: the league with its owner, the owner's and each admin's record,
// `orgIds` on their user documents, and the activity entries of creating the
// league and adding each admin, all in one commit. Returns the league's id.
platform::async::Task<QString> createLeague(SeedSession& session, LeaguePlan plan);

// An invite of the league to the account's address, written as the backend
// writes one: a pending invite with a fresh code, sent now and expiring in
// 14 days, and the code's entry in the backend's code index, so that the
// code resolves as a typed one would. A captain invite names its team.
struct LeagueInvitePlan {
  QString orgId;
  QString inviter;  // the key of the admin who invites
  QString invitee;  // the key of the account invited
  qv::leagues::OrgInviteKind kind = qv::leagues::OrgInviteKind::admin;
  std::optional<QString> teamId;
  std::optional<QString> teamName;
};
platform::async::Task<QString> inviteToLeague(SeedSession& session, LeagueInvitePlan plan);

}  // namespace qv::backend::seed
