#include "backend/dues/dues_rules.h"

#include "features/leagues/models/league_role.h"

#include <QSet>
#include <exception>
#include <optional>

#include "core/records/record.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "features/dues/models/payment_totals.h"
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

// Closing and cancelling: closedAt, and cancelledAt only with closedAt.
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
  const std::optional<PaymentRequest> closed = readRequest(request.incoming);
  return closed && (!closed->cancelledAt || closed->closedAt);
}

bool isWholePayment(const AccessRequest& request) {
  if (!request.incoming) return false;
  const QString uid = param(request, "uid");
  if (textField(*request.incoming, "uid") != uid) return false;
  std::optional<Payment> payment;
  try {
    payment = paymentFromData(*request.incoming, uid);
  } catch (const std::exception&) {
    return false;
  }
  const std::optional<docdb::Map> stored =
      request.document(QStringLiteral("teams/%1/seasons/%2/paymentRequests/%3")
                           .arg(param(request, "teamId"), param(request, "seasonId"), param(request, "requestId")));
  const std::optional<PaymentRequest> owner = readRequest(stored ? &*stored : nullptr);
  if (!owner) return false;
  const std::optional<qint64> total = entriesTotalCents(payment->entries);
  const qint64 due = payment->amountDueCents.value_or(owner->amountCents);
  if (!total || payment->paidCents != *total || due < 0) return false;
  // When the member was last reminded is the reminder callables' to say: a
  // client keeps it or, replacing the record, drops it.
  if (payment->remindedAt) {
    std::optional<core::DateTime> before;
    try {
      if (request.stored) before = paymentFromData(*request.stored, uid).remindedAt;
    } catch (const std::exception&) {
    }
    if (before != payment->remindedAt) return false;
  }
  // A member put on a request for nothing is stored unpaid, as every new
  // record is; the ledger reads a share of 0 as settled either way.
  const bool newForNothing = *total == 0 && due == 0 && payment->status == PaymentStatus::unpaid;
  return payment->status == statusFor(*total, due) || newForNothing;
}

bool mayWritePayment(const AccessRequest& request) { return isManager(request) && isWholePayment(request); }

}  // namespace

void addDuesRules(docdb::Rules& rules) {
  rules.allowReads(kRequest, mayReadRequests);
  rules.allow(kRequest, {Access::Update}, mayCloseRequest);

  rules.allow(kPayment, {Access::Get}, mayReadPayment);
  rules.allowList(kPayment, mayReadRequests, mayReadPayment);
  rules.allow(kPayment, {Access::Create, Access::Update}, mayWritePayment);
}

}  // namespace qv::backend::dues
