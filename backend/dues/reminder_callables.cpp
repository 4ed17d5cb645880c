/*
 * Sends members push messages about what they owe and records when they were reminded. Both
 * callables check the sign-in, the ids, the manager role and then the sending limit before
 * anything is sent. One reminds everybody who owes on a single request; the other builds the
 * season's ledger and sends each member one message for their whole balance. Both share the
 * wording and the stamping, skip those who owe nothing and return how many were reminded.
 */
#include "backend/dues/reminder_callables.h"

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/push_sender.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/dues/dues_callers.h"
#include "backend/dues/dues_documents.h"
#include "core/formatting/money_format.h"
#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/dues/models/team_ledger.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::dues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::dues;
using platform::functions::FunctionsException;

// The strings are taken by value because a coroutine can outlive its caller's temporaries;
// services is a reference and has to stay alive until the task is done.
async::Task<> remind(BackendServices& services, QString uid, QString teamId, QString text) {
  platform::messaging::PushMessage message;
  message.notification = platform::messaging::PushNotification{QStringLiteral("Dues reminder"), text};
  message.data = {{QStringLiteral("type"), QStringLiteral("payment_reminder")}, {QStringLiteral("teamId"), teamId}};
  async::Task<int> sending = services.push.sendToUser(uid, message);
  // The number the sender returns is dropped, so the callers count a member as reminded whatever
  // it is.
  co_await sending;
}

// Stamps the reminded member's records on the requests the reminder named,
// so the team's managers see when the member was last reminded.
void stampReminded(docdb::Database& trusted, docdb::WriteBatch& batch, const QString& teamId, const QString& seasonId,
                   const QString& requestId, const QString& uid, const core::DateTime& now) {
  // This only adds to the batch; nothing is written until the caller commits it. The time is
  // passed in, so all the stamps of one run agree.
  batch.update(paymentsCollection(trusted, teamId, seasonId, requestId).doc(uid),
               {{QStringLiteral("remindedAt"), *core::timestampToJson(now)}});
}

QString owedText(qint64 owedCents, qint64 overdueCents) {
  QString text = QStringLiteral("You owe ") + core::formatCents(owedCents);
  // The overdue part is included in the amount owed, not added to it: 4000 owed with 1500 overdue
  // names both amounts, and with 0 overdue the brackets are left out.
  if (overdueCents >= 1) text += QStringLiteral(" (") + core::formatCents(overdueCents) + QStringLiteral(" overdue)");
  return text + QLatin1Char('.');
}

// The season's requests, newest first, with their payments.
async::Task<TeamLedger> seasonLedger(BackendServices& services, QString teamId, QString seasonId) {
  docdb::Database& trusted = services.database;
  const docdb::CollectionReference requests = requestsCollection(trusted, teamId, seasonId);
  async::Task<docdb::QuerySnapshot> reading = requests.get();
  const docdb::QuerySnapshot snapshot = co_await reading;
  QList<PaymentRequest> stored;
  SeasonPayments payments;
  for (const docdb::DocumentSnapshot& doc : snapshot.docs()) {
    docdb::Map data = doc.data();
    // The document's own id is passed to the conversion beside the data, so a stored field of that
    // name must not compete with it.
    data.erase(QStringLiteral("id"));
    const PaymentRequest request = core::fromData<PaymentRequest>(data, doc.id());
    stored << request;
    async::Task<std::vector<Payment>> readingPayments = readPayments(trusted, teamId, seasonId, doc.id());
    const std::vector<Payment> byRequest = co_await readingPayments;
    PaymentsByUid byUid;
    for (const Payment& payment : byRequest) byUid.insertOrAssign(payment.uid, payment);
    // A request without payments still gets an entry, an empty one.
    payments.insertOrAssign(doc.id(), byUid);
  }
  async::Task<std::vector<qv::teams::TeamMember>> readingMembers = readMembers(trusted, teamId);
  const std::vector<qv::teams::TeamMember> members = co_await readingMembers;
  qv::teams::UidMap<QString> names;
  // A member without a display name is kept under an empty name, since the ledger needs their uid
  // all the same.
  for (const qv::teams::TeamMember& member : members) names.insertOrAssign(member.uid, member.displayName.value_or(""));
  co_return buildTeamLedger(names, payments, stored, nowOf(services.clock));
}

}  // namespace

async::Task<QVariantMap> sendPaymentReminder(BackendServices& services, CallableRequest request) {
  // The checks run from the cheapest to those that read the database, and each throws, so nothing
  // below runs for a caller who fails one.
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString seasonId = requireDocumentId(request.data, QStringLiteral("seasonId"));
  const QString requestId = requireDocumentId(request.data, QStringLiteral("requestId"));
  async::Task<qv::teams::TeamMember> checking = requireManager(services.database, teamId, caller.uid);
  co_await checking;
  async::Task<std::optional<PaymentRequest>> readingRequest =
      readRequest(services.database, teamId, seasonId, requestId);
  const std::optional<PaymentRequest> stored = co_await readingRequest;
  if (!stored) throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That request no longer exists."));
  // The limit is kept per caller and request. It comes after the role and the lookup, so a call
  // refused there never reaches it, but before isOpen(), so a call on a closed request does.
  send_limits::requireReminder(services.limits, caller.uid,
                               QStringLiteral("dues:%1/%2/%3").arg(teamId, seasonId, requestId));
  int reminded = 0;
  // A request that is no longer open sends and stamps nothing, and the caller gets a count of 0.
  if (stored->isOpen()) {
    async::Task<std::vector<Payment>> readingPayments = readPayments(services.database, teamId, seasonId, requestId);
    const std::vector<Payment> payments = co_await readingPayments;
    const core::DateTime now = nowOf(services.clock);
    docdb::WriteBatch stamps = services.database.batch();
    for (const Payment& payment : payments) {
      // What is owed, and how much of it is overdue, is worked out from the request, this payment
      // and one time shared by the whole run.
      const RequestShare share(*stored, payment, now);
      if (shareOwedCents(share) == 0) continue;
      const QString text =
          stored->title + QStringLiteral(": ") + owedText(shareOwedCents(share), shareOverdueCents(share));
      async::Task<> sending = remind(services, payment.uid, teamId, text);
      co_await sending;
      stampReminded(services.database, stamps, teamId, seasonId, requestId, payment.uid, now);
      ++reminded;
    }
    // The stamps of all the members reminded are written in one commit, after the last message has
    // gone out.
    async::Task<> stamping = stamps.commit();
    co_await stamping;
  }
  co_return QVariantMap{{QStringLiteral("remindedCount"), reminded}};
}

async::Task<QVariantMap> sendBalanceReminders(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString seasonId = requireDocumentId(request.data, QStringLiteral("seasonId"));
  std::optional<QString> only;
  // A missing uid and a null one both mean the whole team; any other value has to be a valid
  // document id.
  if (request.data.contains(QStringLiteral("uid")) && !request.data.value(QStringLiteral("uid")).isNull())
    only = requireDocumentId(request.data, QStringLiteral("uid"));
  async::Task<qv::teams::TeamMember> checking = requireManager(services.database, teamId, caller.uid);
  co_await checking;
  // The uid is part of the key, so reminding one member and reminding the whole team are limited
  // separately.
  send_limits::requireReminder(services.limits, caller.uid,
                               QStringLiteral("balances:%1/%2/%3").arg(teamId, seasonId, only.value_or(QString())));
  async::Task<TeamLedger> building = seasonLedger(services, teamId, seasonId);
  const TeamLedger ledger = co_await building;
  int reminded = 0;
  for (const MemberBalance& member : ledger.members) {
    // Members who have left are passed over even when asked for by uid. A uid that matches nobody
    // in the ledger is no error but gives a count of 0.
    if (member.isFormer || (only && member.uid != *only)) continue;
    const qint64 owed = memberOwedCents(member);
    if (owed == 0) continue;
    const QString text = owedText(owed, memberOverdueCents(member));
    async::Task<> sending = remind(services, member.uid, teamId, text);
    co_await sending;
    // One batch a member: a season's requests stay far below a batch's limit.
    docdb::WriteBatch stamps = services.database.batch();
    // One message covers the whole balance, so each request that is part of it is stamped, with
    // the ledger's time rather than a new reading of the clock.
    for (const RequestShare& share : memberOwingShares(member))
      stampReminded(services.database, stamps, teamId, seasonId, *share.request.id, member.uid, ledger.now);
    // Committed for each member right after their message, so those already reminded keep their
    // stamps if a later one fails.
    async::Task<> stamping = stamps.commit();
    co_await stamping;
    ++reminded;
  }
  co_return QVariantMap{{QStringLiteral("remindedCount"), reminded}};
}

}  // namespace qv::backend::dues
