#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/time/date_time.h"
#include "features/leagues/models/org_pending_invite.h"
#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::teams {

// A league's captain invite (the league's teams import mails one for each
// team it makes), redeemed where a team code is: "Join with a code". Its
// code lives in the league's code index, orgInviteCodes/{code}.
struct CaptainInvite {
  QString orgId;
  platform::docdb::DocumentReference invite;
  qv::leagues::OrgPendingInvite record;
};

// The captain invite a code (already normalised) names, claimed or not;
// none for any other code.
platform::async::Task<std::optional<CaptainInvite>> findCaptainInvite(platform::docdb::Database& trusted, QString code);

// The unclaimed league team code (an invite of kind team, which brings a
// team its redeemer manages into the league) a code names; none for any
// other code. The same type names it: the league and its invite.
platform::async::Task<std::optional<CaptainInvite>> findLeagueTeamCode(platform::docdb::Database& trusted,
                                                                       QString code);
// What "Join with a code" learns of a league team code: `leagueTeamCode`
// true, the league's `orgName`, and `valid` while the league is active and
// the code unexpired; the league's join page takes it from there. A code of
// a league that is gone fails "not-found".
platform::async::Task<QVariantMap> leagueTeamCodeInfo(platform::docdb::Database& trusted, CaptainInvite found,
                                                      core::DateTime now);

// What the join confirmation shows for it, as for a team invite: the role
// is admin, since the captain claims the team's management.
platform::async::Task<QVariantMap> captainInviteInfo(platform::docdb::Database& trusted, CaptainInvite found,
                                                     core::DateTime now);

// Makes the caller the team's admin in one transaction: the member, the
// team on the caller's teamIds, their entry on the running season's roster,
// the invite claimed and its code out of the index. Answers as redeemInvite.
platform::async::Task<QVariantMap> redeemCaptainInvite(platform::docdb::Database& trusted, CaptainInvite found,
                                                       QString uid, std::optional<QString> displayName,
                                                       core::DateTime now);

}  // namespace qv::backend::teams
