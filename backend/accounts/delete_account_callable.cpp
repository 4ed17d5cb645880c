/*
 * Deletes the caller's account in two phases: it collects and checks everything first, then
 * writes. The ids listed on the user document lead to each team and league, where one helper
 * either throws a refusal or hands back the document to drop. Those references gather in a
 * Departure, which commitDeparture turns into batched writes. The auth account goes only after all
 * batches have committed, so a failure before that leaves the caller able to sign in and try
 * again.
 */
#include "backend/accounts/delete_account_callable.h"

#include <vector>

#include "backend/accounts/stored_ids.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "features/accounts/models/firestore_user.h"
#include "platform/async/clock.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::accounts {

namespace {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;

// Team roles are still spelled as stored until the team records land.
const QString kTeamAdminRole = QStringLiteral("admin");

// A sign-in aged exactly kRecentLoginWindow still passes. The reason detail sets this refusal
// apart from the other failed-precondition ones here, which carry only a message.
void requireRecentSignIn(const CallerIdentity& caller, std::chrono::system_clock::time_point now) {
  if (now - caller.authTime <= platform::auth::Auth::kRecentLoginWindow) return;
  throw FunctionsException(QStringLiteral("failed-precondition"),
                           QStringLiteral("For your security, log in again and retry."),
                           {{QStringLiteral("reason"), QStringLiteral("requires-recent-login")}});
}

// A missing field and one that is not a string both read as empty, so callers cannot tell either
// from a stored empty text.
QString textAt(const docdb::DocumentSnapshot& snapshot, const QString& key) {
  const docdb::Value* value = snapshot.get(key);
  return value && value->type() == docdb::ValueType::String ? value->toString() : QString();
}

// A name of spaces alone counts as missing, but a usable name is returned as stored, with its
// outer spaces.
QString nameOr(const docdb::DocumentSnapshot& snapshot, const QString& fallback) {
  const QString name = textAt(snapshot, QStringLiteral("name"));
  return name.trimmed().isEmpty() ? fallback : name;
}

// Refuses when the caller is the team's only admin; the caller's member
// document when there is one.
platform::async::Task<std::optional<docdb::DocumentReference>> teamMembership(docdb::Database& trusted, QString teamId,
                                                                              QString uid) {
  const docdb::DocumentReference team = trusted.doc(QStringLiteral("teams/") + teamId);
  const docdb::DocumentReference member = team.collection(QStringLiteral("members")).doc(uid);
  const docdb::DocumentSnapshot membership = co_await member.get();
  // The user document can list a team that holds no member document for the caller. There is then
  // nothing to remove, and the admin check does not apply.
  if (!membership.exists()) co_return std::nullopt;
  if (textAt(membership, QStringLiteral("role")) == kTeamAdminRole) {
    // Two results are enough to decide. The caller is an admin and so one of the matches: one
    // result means nobody else is, two mean at least one other admin remains, however many there
    // are.
    const docdb::Query admins = team.collection(QStringLiteral("members"))
                                    .where(QStringLiteral("role"), docdb::FilterOp::Equal, kTeamAdminRole)
                                    .limit(2);
    const docdb::QuerySnapshot found = co_await admins.get();
    if (found.size() < 2) {
      // The team document is read only on the way to a refusal, for the name in the message.
      const docdb::DocumentSnapshot stored = co_await team.get();
      throw FunctionsException(QStringLiteral("failed-precondition"),
                               QStringLiteral("You're the only admin of %1. Make someone else an admin or delete "
                                              "the team before deleting your account.")
                                   .arg(nameOr(stored, QStringLiteral("one of your teams"))));
    }
  }
  co_return member;
}

// Refuses when the caller owns the league; the caller's admin document when
// there is one.
platform::async::Task<std::optional<docdb::DocumentReference>> leagueMembership(docdb::Database& trusted, QString orgId,
                                                                                QString uid) {
  const docdb::DocumentReference league = trusted.doc(QStringLiteral("organizations/") + orgId);
  const docdb::DocumentSnapshot stored = co_await league.get();
  // Ownership is judged before the admin entry is looked up, so an owner is refused even without
  // an entry under admins.
  if (textAt(stored, QStringLiteral("ownerUid")) == uid) {
    throw FunctionsException(QStringLiteral("failed-precondition"),
                             QStringLiteral("You own %1. Hand the league to another admin or delete it before "
                                            "deleting your account.")
                                 .arg(nameOr(stored, QStringLiteral("one of your leagues"))));
  }
  const docdb::DocumentReference admin = league.collection(QStringLiteral("admins")).doc(uid);
  const docdb::DocumentSnapshot entry = co_await admin.get();
  if (!entry.exists()) co_return std::nullopt;
  co_return admin;
}

// The caller's entry on the team's running season, as leaving finds it.
platform::async::Task<std::optional<docdb::DocumentReference>> runningRosterEntry(docdb::Database& trusted,
                                                                                  QString teamId, QString uid) {
  const docdb::DocumentSnapshot team = co_await trusted.doc(QStringLiteral("teams/") + teamId).get();
  const QString seasonId = textAt(team, QStringLiteral("currentSeasonId"));
  // The season id comes from stored data and is spliced into a path below, so it has to be exactly
  // one segment. An id like "a/b" would make the path point at a different document; such a value
  // is treated as no running season.
  if (seasonId.isEmpty() || seasonId.contains(QLatin1Char('/')) || seasonId == QLatin1String(".") ||
      seasonId == QLatin1String(".."))
    co_return std::nullopt;
  const docdb::DocumentReference entry =
      trusted.doc(QStringLiteral("teams/%1/seasons/%2/rosterEntries/%3").arg(teamId, seasonId, uid));
  const docdb::DocumentSnapshot stored = co_await entry.get();
  // Without a stored entry nothing is queued, so the batch holds no update for a document that was
  // not there.
  if (!stored.exists()) co_return std::nullopt;
  co_return entry;
}

// What the account leaves behind: entries that stop being active (so the
// next season does not carry the person forward), then documents removed.
struct Departure {
  std::vector<docdb::DocumentReference> deactivations;
  // Order matters here: the user document must be the last element, since removals are written in
  // the order they were added.
  std::vector<docdb::DocumentReference> removals;
};

// Writes both lists as one sequence, deactivations first, cut into batches of at most kMaxWrites.
// The batches commit one after another, so a failure stops the later ones but does not undo those
// already committed.
platform::async::Task<> commitDeparture(docdb::Database& trusted, Departure departure) {
  const size_t total = departure.deactivations.size() + departure.removals.size();
  for (size_t start = 0; start < total; start += docdb::WriteBatch::kMaxWrites) {
    docdb::WriteBatch batch = trusted.batch();
    const size_t end = std::min(total, start + docdb::WriteBatch::kMaxWrites);
    for (size_t i = start; i < end; ++i) {
      // The index i runs over both lists joined. With 3 deactivations and 2 removals, i = 0 to 2
      // updates entries, i = 3 deletes removals[0] and i = 4 deletes removals[1].
      if (i < departure.deactivations.size()) {
        batch.update(departure.deactivations[i], {{QStringLiteral("active"), false}});
      } else {
        batch.deleteDocument(departure.removals[i - departure.deactivations.size()]);
      }
    }
    co_await batch.commit();
  }
}

}  // namespace

platform::async::Task<QVariantMap> deleteAccount(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  requireRecentSignIn(caller, services.clock.now());
  docdb::Database& trusted = services.database;
  const docdb::DocumentReference user = trusted.doc(qv::accounts::userPath(caller.uid));
  const docdb::DocumentSnapshot stored = co_await user.get();

  // Every refusal comes before the first write.
  Departure departure;
  for (const QString& teamId : storedIds(stored.data(), QStringLiteral("teamIds"))) {
    if (auto member = co_await teamMembership(trusted, teamId, caller.uid)) departure.removals.push_back(*member);
    // The roster entry is looked up even when the caller has no member document, since the two are
    // stored apart and either can exist alone.
    if (auto entry = co_await runningRosterEntry(trusted, teamId, caller.uid))
      departure.deactivations.push_back(*entry);
  }
  for (const QString& orgId : storedIds(stored.data(), QStringLiteral("orgIds"))) {
    if (auto admin = co_await leagueMembership(trusted, orgId, caller.uid)) departure.removals.push_back(*admin);
  }
  // The profile goes last: should a batch fail, the account still lists
  // what remains and a retry finds it.
  departure.removals.push_back(user);
  co_await commitDeparture(trusted, std::move(departure));
  // Must stay after the commit: a throw from commitDeparture skips this line, and the caller keeps
  // the sign-in needed to retry.
  services.auth.deleteAccount(caller.uid);
  co_return QVariantMap{};
}

}  // namespace qv::backend::accounts
