#include "backend/dues/dues_rules.h"

#include "features/leagues/models/league_role.h"

#include <QSet>
#include <exception>
#include <optional>

#include "backend/core/request_time.h"
#include "core/records/record.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "features/dues/models/payment_totals.h"
#include "features/dues/models/request_share.h"
#include "features/teams/models/team_member.h"
#include "platform/docdb/rules.h"

namespace qv::backend::dues {

namespace {

namespace docdb = platform::docdb;
using namespace qv::dues;
using docdb::Access;
using docdb::AccessRequest;

const QString kRequest = QStringLiteral("teams/{teamId}/seasons/{seasonId}/paymentRequests/{requestId}");
const QString kPayment = kRequest + QStringLiteral("/payments/{uid}");

QString param(const AccessRequest& request, const char* name) {
  return request.params.value(QString::fromLatin1(name));
}

std::optional<QString> textField(const docdb::Map& data, const char* key) {
  const auto found = data.find(QString::fromLatin1(key));
  if (found == data.end() || found->second.type() != docdb::ValueType::String) return std::nullopt;
  return found->second.toString();
}

std::optional<qv::teams::TeamRole> callerRole(const AccessRequest& request) {
  if (!request.uid) return std::nullopt;
  const std::optional<docdb::Map> member =
      request.document(QStringLiteral("teams/%1/members/%2").arg(param(request, "teamId"), *request.uid));
  if (!member) return std::nullopt;
  try {
    const auto record = core::fromData<qv::teams::TeamMember>(*member);
    if (record.uid != *request.uid) return std::nullopt;
    return record.role;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool isMember(const AccessRequest& request) { return callerRole(request).has_value(); }

bool isManager(const AccessRequest& request) {
  const std::optional<qv::teams::TeamRole> role = callerRole(request);
  return role && qv::teams::isManagerRole(*role);
}

// The owner or an admin of the league the team belongs to.
bool isLeagueAdmin(const AccessRequest& request) {
  if (!request.uid) return false;
  const std::optional<docdb::Map> team = request.document(QStringLiteral("teams/") + param(request, "teamId"));
  const std::optional<QString> orgId = team ? textField(*team, "orgId") : std::nullopt;
  return orgId && qv::leagues::leagueRoleOf(*orgId, request.uid, request.lookup) != qv::leagues::LeagueRole::none;
}

bool mayReadRequests(const AccessRequest& request) { return isMember(request) || isLeagueAdmin(request); }

bool isOwnPayment(const AccessRequest& request) { return request.uid && *request.uid == param(request, "uid"); }

bool mayReadPayment(const AccessRequest& request) {
  return isOwnPayment(request) || isManager(request) || isLeagueAdmin(request);
}

std::optional<PaymentRequest> readRequest(const docdb::Map* data) {
  if (!data) return std::nullopt;
  docdb::Map withoutId = *data;
  withoutId.erase(QStringLiteral("id"));
  try {
    return core::fromData<PaymentRequest>(withoutId);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A time the backend owns: kept once set, and set only to the moment of
// the write (a server timestamp).
bool isOneWayStamp(const AccessRequest& request, const QString& key) {
  const auto before = request.stored->find(key);
  const auto after = request.incoming->find(key);
  const bool wasSet = before != request.stored->end() && before->second.type() != docdb::ValueType::Null;
  const bool isSet = after != request.incoming->end() && after->second.type() != docdb::ValueType::Null;
  if (wasSet) return isSet && after->second == before->second;
  return !isSet || isRequestTime(request.incoming, key, request);
}

// Closing and cancelling, once each and for good: closedAt, and
// cancelledAt only with closedAt.
bool mayCloseRequest(const AccessRequest& request) {
  if (!isManager(request) || !request.stored || !request.incoming) return false;
  const QSet<QString> allowed{QStringLiteral("closedAt"), QStringLiteral("cancelledAt")};
  QSet<QString> keys;
  for (const auto& [key, value] : *request.stored) keys.insert(key);
  for (const auto& [key, value] : *request.incoming) keys.insert(key);
  for (const QString& key : keys) {
    const auto before = request.stored->find(key);
    const auto after = request.incoming->find(key);
    const bool same =
        before != request.stored->end() && after != request.incoming->end() && before->second == after->second;
    if (!same && !allowed.contains(key)) return false;
  }
  if (!isOneWayStamp(request, QStringLiteral("closedAt")) || !isOneWayStamp(request, QStringLiteral("cancelledAt")))
    return false;
  const std::optional<PaymentRequest> closed = readRequest(request.incoming);
  return closed && (!closed->cancelledAt || closed->closedAt);
}

// The request the payment is under, while it is still open.
std::optional<PaymentRequest> openOwner(const AccessRequest& request) {
  const std::optional<docdb::Map> stored =
      request.document(QStringLiteral("teams/%1/seasons/%2/paymentRequests/%3")
                           .arg(param(request, "teamId"), param(request, "seasonId"), param(request, "requestId")));
  std::optional<PaymentRequest> owner = readRequest(stored ? &*stored : nullptr);
  if (!owner || owner->closedAt || owner->cancelledAt) return std::nullopt;
  return owner;
}

std::optional<Payment> readPayment(const docdb::Map* data, const QString& uid) {
  if (!data) return std::nullopt;
  try {
    return paymentFromData(*data, uid);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The record as one write leaves it: marked by the caller, `paidCents` the
// sum of its entries and the status that sum gives.
bool isWholePayment(const AccessRequest& request, const Payment& payment, const PaymentRequest& owner) {
  if (textField(*request.incoming, "uid") != param(request, "uid") || payment.markedBy != request.uid) return false;
  const std::optional<qint64> total = entriesTotalCents(payment.entries);
  const qint64 due = payment.amountDueCents.value_or(owner.amountCents);
  if (!total || payment.paidCents != *total || due < 0) return false;
  // When the member was last reminded is the reminder callables' to say: a
  // client keeps it or, replacing the record, drops it.
  if (payment.remindedAt) {
    const std::optional<Payment> before = readPayment(request.stored, param(request, "uid"));
    if (!before || before->remindedAt != payment.remindedAt) return false;
  }
  // A member put on a request for nothing is stored unpaid, as every new
  // record is; the ledger reads a share of 0 as settled either way.
  const bool newForNothing = *total == 0 && due == 0 && payment.status == PaymentStatus::unpaid;
  return payment.status == statusFor(*total, due) || newForNothing;
}

// The entries a write adds past the stored ones, or none when it drops or
// reorders any. Paid money the stored record holds outside its entries may
// come first as one entry, as every client write carries it.
std::optional<QList<PaymentEntry>> addedEntries(const PaymentRequest& owner, const Payment& before,
                                                const Payment& after) {
  const core::DateTime undated = after.entries.isEmpty() ? core::DateTime() : after.entries.front().paidAt;
  const QList<PaymentEntry> kept = entriesCarryingPaid(RequestShare(owner, before, undated), undated);
  if (after.entries.mid(0, kept.size()) != kept) return std::nullopt;
  return after.entries.mid(kept.size());
}

bool isOwnNewEntry(const AccessRequest& request, const PaymentEntry& entry) {
  return entry.markedBy == *request.uid && entry.amountCents >= 1 &&
         isNearRequestTime(entry.paidAt.microsecondsSinceEpoch(), request);
}

// A manager bills a member of the team with nothing paid yet, and changes
// a billed member's record, every entry they add marked by themselves.
bool mayManagePayment(const AccessRequest& request, const PaymentRequest& owner, const Payment& payment) {
  if (!request.stored) {
    const std::optional<docdb::Map> member =
        request.document(QStringLiteral("teams/%1/members/%2").arg(param(request, "teamId"), param(request, "uid")));
    return member && textField(*member, "uid") == param(request, "uid") && payment.entries.isEmpty();
  }
  const std::optional<Payment> before = readPayment(request.stored, param(request, "uid"));
  if (!before) return false;
  for (const PaymentEntry& entry : payment.entries) {
    if (!before->entries.contains(entry) && entry.markedBy != *request.uid &&
        !entriesCarryingPaid(RequestShare(owner, *before, entry.paidAt), entry.paidAt).contains(entry))
      return false;
  }
  return true;
}

// A player records their own payments: entries added to their own record,
// marked by themselves and dated now, never lowering what they owe.
bool mayAddOwnPayment(const AccessRequest& request, const PaymentRequest& owner, const Payment& payment) {
  if (!request.stored || !isOwnPayment(request) || !isMember(request)) return false;
  const std::optional<Payment> before = readPayment(request.stored, param(request, "uid"));
  if (!before || payment.amountDueCents != before->amountDueCents) return false;
  const std::optional<QList<PaymentEntry>> added = addedEntries(owner, *before, payment);
  if (!added || added->isEmpty()) return false;
  for (const PaymentEntry& entry : *added) {
    if (!isOwnNewEntry(request, entry)) return false;
  }
  return true;
}

bool mayWritePayment(const AccessRequest& request) {
  if (!request.uid || !request.incoming) return false;
  const std::optional<PaymentRequest> owner = openOwner(request);
  const std::optional<Payment> payment = readPayment(request.incoming, param(request, "uid"));
  if (!owner || !payment || !isWholePayment(request, *payment, *owner)) return false;
  return isManager(request) ? mayManagePayment(request, *owner, *payment) : mayAddOwnPayment(request, *owner, *payment);
}

}  // namespace

void addDuesRules(docdb::Rules& rules) {
  rules.allowReads(kRequest, mayReadRequests);
  rules.allow(kRequest, {Access::Update}, mayCloseRequest);

  rules.allow(kPayment, {Access::Get}, mayReadPayment);
  rules.allowList(kPayment, mayReadRequests, mayReadPayment);
  rules.allow(kPayment, {Access::Create, Access::Update}, mayWritePayment);
}

}  // namespace qv::backend::dues
