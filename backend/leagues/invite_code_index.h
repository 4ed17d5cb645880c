#pragma once

#include <QString>
#include <optional>

#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_pending_invite.h"
#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::docdb {
class Database;
class DocumentSnapshot;
class WriteBatch;
}  // namespace qv::platform::docdb

namespace qv::backend::leagues {

// Where every league invite code points: orgInviteCodes/{code} holds the
// league and the invite document, so a code is found with one read instead
// of a search through every league's invites. Only the backend reads or
// writes it (no access rule admits a client). Team invite codes live apart,
// under their teams.
inline constexpr const char* kOrgInviteCodesCollection = qv::leagues::kOrgInviteCodesCollection;

struct FoundOrgInvite {
  QString orgId;
  platform::docdb::DocumentReference invite;
  qv::leagues::OrgPendingInvite record;
};

// A code as typed, trimmed and in capitals; none when it is not a code of
// the invite alphabet and length (so it can never name another path).
std::optional<QString> normalisedOrgInviteCode(const QString& text);

// A code from the random source that no league invite holds yet.
platform::async::Task<QString> freshOrgInviteCode(platform::docdb::Database& trusted);

// Adds to `batch` the invite as a new document of the league's
// pendingInvites and its code's index entry; returns the invite document.
platform::docdb::DocumentReference addIndexedInvite(platform::docdb::Database& trusted,
                                                    platform::docdb::WriteBatch& batch, const QString& orgId,
                                                    const qv::leagues::OrgPendingInvite& invite);
// Adds to `batch` the removal of a code's index entry (once its invite is
// claimed, revoked or deleted).
void dropInviteCode(platform::docdb::Database& trusted, platform::docdb::WriteBatch& batch, const QString& code);
// The index entry of a code already normalised (orgInviteCodes/{code}).
// Besides the league and the invite it counts, under kInviteUsesKey, the
// teams a league team code brought in.
platform::docdb::DocumentReference inviteCodeEntry(platform::docdb::Database& trusted, const QString& code);
inline constexpr const char* kInviteUsesKey = "uses";

// An invite document read as a record; none when it is missing or does not
// read as one.
std::optional<qv::leagues::OrgPendingInvite> readPendingInvite(const platform::docdb::DocumentSnapshot& snapshot);
// Refuses a code that names no invite (or one that cannot be used).
[[noreturn]] void failUnknownInviteCode();

// The unclaimed invite a code names; none for an unknown, claimed or
// unreadable one, or an index entry whose invite is gone.
platform::async::Task<std::optional<FoundOrgInvite>> findOrgInvite(platform::docdb::Database& trusted,
                                                                   QString typedCode);

}  // namespace qv::backend::leagues
