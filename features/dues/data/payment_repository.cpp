/*
 * Reads and writes what a season's members owe and have paid. The watch methods stream typed
 * records, while changes to a payment's money run in a transaction that reads the request and the
 * payment, rebuilds the list of entries and writes it back. The entries are the base: paid total,
 * status, last payment time and method are worked out again from them on each such write, so these
 * fields stay in step. Adding a member and closing or cancelling a request are plain writes with
 * no read before them.
 */
#include "features/dues/data/payment_repository.h"

#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/dues/data/dues_references.h"
#include "features/dues/models/dues_exception.h"
#include "features/dues/models/payment_totals.h"
#include "features/dues/models/request_share.h"
#include "platform/docdb/database.h"
#include "platform/docdb/transaction.h"

#include <chrono>

namespace qv::dues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// A member's payment with the request it belongs to, as a transaction read them.
struct PaymentRead {
  docdb::DocumentReference reference;
  // This and the payment stay empty when their document does not exist. Callers must check both
  // before using storedEntries, dueOf or entryUpdates, which dereference them without a test.
  std::optional<PaymentRequest> request;
  std::optional<Payment> payment;
};

// The ids are copied into the coroutine, but the transaction and database are references that must
// outlive it.
async::Task<PaymentRead> readPayment(docdb::Transaction& transaction, docdb::Database& database, QString teamId,
                                     QString seasonId, QString requestId, QString memberUid) {
  const docdb::DocumentReference requestRef = paymentRequestDocument(database, teamId, seasonId, requestId).raw();
  const docdb::DocumentReference paymentRef = paymentDocument(database, teamId, seasonId, requestId, memberUid);
  const docdb::DocumentSnapshot request = co_await transaction.get(requestRef);
  const docdb::DocumentSnapshot payment = co_await transaction.get(paymentRef);
  // The reference is filled in even when the payment is missing; the two optionals alone tell what
  // was found.
  PaymentRead read{.reference = paymentRef};
  if (request.exists()) read.request = paymentRequestFromSnapshot(request);
  if (payment.exists()) read.payment = paymentFromData(payment.data(), payment.id());
  co_return read;
}

// Paid money the record holds outside its entries, with no time of its own,
// is dated at the write.
QList<PaymentEntry> storedEntries(const PaymentRead& read, docdb::Database& database) {
  // Takes the time from the database's clock, in the microseconds that DateTime expects.
  // recordBody has a time from its caller and does not come through here.
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(database.clock().now().time_since_epoch());
  return entriesCarryingPaid(RequestShare(*read.request, *read.payment, core::DateTime()),
                             core::DateTime::fromMicrosecondsSinceEpoch(now.count()));
}

// The member's own amount wins over the request's, even when it is 0. With a request of 5000
// cents, an own amount of 3000 gives 3000 and none gives 5000.
qint64 dueOf(const PaymentRead& read) { return read.payment->amountDueCents.value_or(read.request->amountCents); }

qint64 totalOf(const QList<PaymentEntry>& entries) {
  const std::optional<qint64> total = entriesTotalCents(entries);
  // A sum that cannot be given stops the write here, so no wrong total reaches paidCents.
  if (!total)
    throw DuesException(QStringLiteral("out-of-range"), QStringLiteral("That amount is too large to record."));
  return *total;
}

docdb::Value entriesValue(const QList<PaymentEntry>& entries) {
  return core::records::ValueCodec<QList<PaymentEntry>>::encode(entries);
}

docdb::Value timeValue(const std::optional<core::DateTime>& time) {
  const std::optional<docdb::Timestamp> stamp = core::timestampToJson(time);
  // An explicit null overwrites the stored time. Leaving the field out of an update would keep the
  // old one after the last entry is removed.
  return stamp ? docdb::Value(*stamp) : docdb::Value(nullptr);
}

docdb::Value methodValue(const std::optional<PaymentMethod>& method) {
  return method ? docdb::Value(core::enumName(*method)) : docdb::Value(nullptr);
}

// The fields that follow from a new list of entries.
// The uid goes with them: a record stored without one gets it on its next write.
docdb::FieldUpdates entryUpdates(const PaymentRead& read, const QList<PaymentEntry>& entries, qint64 dueCents,
                                 const QString& actorUid) {
  const qint64 paid = totalOf(entries);
  // Last means last in the list, not latest by date, so new entries have to be appended. With
  // entries of 2000 and then 1500 cents, paidCents is 3500, and paidAt and method come from the
  // 1500 one. An empty list sets both to null.
  const std::optional<PaymentEntry> last = entries.isEmpty() ? std::nullopt : std::optional(entries.back());
  return {
      {QStringLiteral("uid"), read.payment->uid},
      {QStringLiteral("entries"), entriesValue(entries)},
      {QStringLiteral("paidCents"), paid},
      {QStringLiteral("status"), core::enumName(statusFor(paid, dueCents))},
      {QStringLiteral("paidAt"), timeValue(last ? std::optional(last->paidAt) : std::nullopt)},
      {QStringLiteral("method"), methodValue(last ? last->method : std::nullopt)},
      {QStringLiteral("markedBy"), actorUid},
  };
}

[[noreturn]] void refuseMissing(const QString& message) { throw DuesException(QStringLiteral("not-found"), message); }

async::Task<> setAmountBody(docdb::Transaction& transaction, docdb::Database& database, qint64 amountDueCents,
                            QString actorUid, QString requestId, QString seasonId, QString teamId, QString memberUid) {
  async::Task<PaymentRead> reading = readPayment(transaction, database, teamId, seasonId, requestId, memberUid);
  const PaymentRead read = co_await reading;
  if (!read.request || !read.payment) refuseMissing(QStringLiteral("That player is no longer on this request."));
  // The new amount is passed on instead of dueOf(read), which would still give the old one. If
  // 3000 cents are paid and the amount drops from 5000 to 3000, the status is judged on 3000 of
  // 3000.
  docdb::FieldUpdates updates = entryUpdates(read, storedEntries(read, database), amountDueCents, actorUid);
  // Added separately because entryUpdates serves the other writes too, and those must leave the
  // member's amount alone.
  updates.emplace_back(QStringLiteral("amountDueCents"), amountDueCents);
  transaction.update(read.reference, std::move(updates));
}

async::Task<> recordBody(docdb::Transaction& transaction, docdb::Database& database,
                         std::vector<PaymentAllocation> allocations, QString actorUid,
                         std::optional<PaymentMethod> method, core::DateTime now, QString seasonId, QString teamId,
                         QString memberUid) {
  // Every payment is read and checked before the first update, so a missing one ends the body with
  // nothing queued. reads[i] belongs to allocations[i], and the second loop depends on that order.
  // Each allocation should name a different request, since the new lists are built from these
  // first reads.
  std::vector<PaymentRead> reads;
  for (const PaymentAllocation& allocation : allocations) {
    const QString requestId = allocation.requestId;
    async::Task<PaymentRead> reading = readPayment(transaction, database, teamId, seasonId, requestId, memberUid);
    PaymentRead read = co_await reading;
    if (!read.request || !read.payment) refuseMissing(QStringLiteral("That player is no longer on this request."));
    reads.push_back(std::move(read));
  }
  for (size_t i = 0; i < reads.size(); ++i) {
    // Amounts are whole cents, so 1 is the smallest accepted and both 0 and negative amounts are
    // refused.
    if (allocations[i].amountCents < 1) {
      throw DuesException(QStringLiteral("invalid-argument"), QStringLiteral("Enter an amount above $0."));
    }
    // Money paid outside the entries is carried in before the new entry is appended. That keeps it
    // in the recomputed total and leaves the new entry last, so paidAt and method come from it.
    // Both use the caller's time.
    QList<PaymentEntry> entries = entriesCarryingPaid(RequestShare(*reads[i].request, *reads[i].payment, now), now);
    entries << PaymentEntry{
        .amountCents = allocations[i].amountCents, .paidAt = now, .markedBy = actorUid, .method = method};
    // The amount due does not change here, so the status is judged against the one already in
    // force.
    transaction.update(reads[i].reference, entryUpdates(reads[i], entries, dueOf(reads[i]), actorUid));
  }
}

// A payment or entry removed meanwhile (by another device) leaves nothing to
// do: the removal the user asked for has happened.
async::Task<> removeBody(docdb::Transaction& transaction, docdb::Database& database, PaymentEntry entry,
                         QString actorUid, QString requestId, QString seasonId, QString teamId, QString memberUid) {
  async::Task<PaymentRead> reading = readPayment(transaction, database, teamId, seasonId, requestId, memberUid);
  const PaymentRead read = co_await reading;
  if (!read.request || !read.payment) co_return;
  QList<PaymentEntry> entries = storedEntries(read, database);
  // The entry is looked up by value, because its position may have shifted since the user saw it.
  // Of two equal entries only the first is removed.
  const qsizetype index = entries.indexOf(entry);
  if (index < 0) co_return;
  entries.removeAt(index);
  // Runs even when the list is now empty, which resets the payment time and method to null.
  transaction.update(read.reference, entryUpdates(read, entries, dueOf(read), actorUid));
}

async::Task<> closeWith(docdb::Database& database, QString teamId, QString seasonId, QString requestId,
                        bool cancelling) {
  // Both times are set by the server, so they do not depend on the device's clock. A cancelled
  // request carries closedAt as well, so a check on closedAt alone also finds the cancelled ones.
  docdb::FieldUpdates closing{{QStringLiteral("closedAt"), docdb::FieldValue::serverTimestamp()}};
  if (cancelling) closing.emplace_back(QStringLiteral("cancelledAt"), docdb::FieldValue::serverTimestamp());
  const docdb::DocumentReference request = paymentRequestDocument(database, teamId, seasonId, requestId).raw();
  co_await request.update(std::move(closing));
}

}  // namespace

async::Stream<std::vector<PaymentRequest>> PaymentRepository::watchPaymentRequests(const QString& teamId,
                                                                                   const QString& seasonId) const {
  return paymentRequestsCollection(*m_database, teamId, seasonId)
      .orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending)
      .snapshots()
      .map([](const docdb::TypedQuerySnapshot<PaymentRequest>& snapshot) { return snapshot.records(); });
}

async::Stream<std::vector<Payment>> PaymentRepository::watchPayments(const QString& teamId, const QString& seasonId,
                                                                     const QString& requestId) const {
  // No order is asked for here, so callers that need one must sort.
  return paymentsCollection(*m_database, teamId, seasonId, requestId)
      .snapshots()
      .map([](const docdb::TypedQuerySnapshot<Payment>& snapshot) { return snapshot.records(); });
}

async::Task<> PaymentRepository::addMemberToRequest(qint64 amountCents, QString actorUid, QString requestId,
                                                    QString seasonId, QString teamId, QString memberUid) const {
  // The amount is stored on the payment itself, so dueOf uses it instead of the request's amount.
  // The uid is both a field here and the document id below.
  const Payment payment{.uid = memberUid,
                        .status = PaymentStatus::unpaid,
                        .markedBy = actorUid,
                        .amountDueCents = amountCents,
                        .paidCents = 0};
  const docdb::DocumentReference paymentRef = paymentDocument(*m_database, teamId, seasonId, requestId, memberUid);
  docdb::Map data = core::toData(payment);
  const docdb::SetOptions whole;
  async::Task<> writing = paymentRef.set(std::move(data), whole);
  co_await writing;
}

async::Task<> PaymentRepository::closeRequest(QString teamId, QString seasonId, QString requestId) const {
  // Not a coroutine itself: it moves the ids into closeWith's frame and hands back that task. The
  // task refers to the database and not to this repository object.
  return closeWith(*m_database, std::move(teamId), std::move(seasonId), std::move(requestId), false);
}

async::Task<> PaymentRepository::cancelRequest(QString teamId, QString seasonId, QString requestId) const {
  return closeWith(*m_database, std::move(teamId), std::move(seasonId), std::move(requestId), true);
}

async::Task<> PaymentRepository::setMemberAmount(qint64 amountDueCents, QString actorUid, QString requestId,
                                                 QString seasonId, QString teamId, QString memberUid) const {
  // Checked before a transaction is opened. Zero is allowed, for a member who owes nothing on this
  // request.
  if (amountDueCents < 0) {
    throw DuesException(QStringLiteral("invalid-argument"), QStringLiteral("An amount can't be below $0."));
  }
  // A local reference lets the lambda below reach the database without capturing this, as naming
  // m_database there would.
  docdb::Database& database = *m_database;
  // The other arguments are copied into the body and copied again into setAmountBody, so a run of
  // it neither uses up the values nor depends on the lambda while suspended.
  std::function<async::Task<>(docdb::Transaction&)> body = [=, &database](docdb::Transaction& transaction) {
    return setAmountBody(transaction, database, amountDueCents, actorUid, requestId, seasonId, teamId, memberUid);
  };
  async::Task<> running = database.runTransaction<void>(std::move(body));
  co_await running;
}

async::Task<> PaymentRepository::recordAllocations(std::vector<PaymentAllocation> allocations, QString actorUid,
                                                   std::optional<PaymentMethod> method, core::DateTime now,
                                                   QString seasonId, QString teamId, QString memberUid) const {
  docdb::Database& database = *m_database;
  // All allocations go into one transaction, so a payment split over several requests is recorded
  // as a whole.
  std::function<async::Task<>(docdb::Transaction&)> body = [=, &database](docdb::Transaction& transaction) {
    return recordBody(transaction, database, allocations, actorUid, method, now, seasonId, teamId, memberUid);
  };
  async::Task<> running = database.runTransaction<void>(std::move(body));
  co_await running;
}

async::Task<> PaymentRepository::removePaymentEntry(PaymentEntry entry, QString actorUid, QString requestId,
                                                    QString seasonId, QString teamId, QString memberUid) const {
  docdb::Database& database = *m_database;
  // The entry travels as a full copy, because removeBody finds it by comparing values with what is
  // stored at that moment.
  std::function<async::Task<>(docdb::Transaction&)> body = [=, &database](docdb::Transaction& transaction) {
    return removeBody(transaction, database, entry, actorUid, requestId, seasonId, teamId, memberUid);
  };
  async::Task<> running = database.runTransaction<void>(std::move(body));
  co_await running;
}

}  // namespace qv::dues
