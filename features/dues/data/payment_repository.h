#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_allocation.h"
#include "features/dues/models/payment_request.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::dues {

// A season's payment requests and each member's payment record on them.
// Every write to a payment runs in one transaction that reads the request
// and the payment afresh, keeps paidCents equal to the sum of the entries
// and sets the status from those figures, so concurrent writers never leave
// a record inconsistent. Paid money a record holds outside its entries (a
// record marked paid, or a paidCents above their total) is carried as one
// entry before them (entriesCarryingPaid), so no write lowers it. Failures pass through
// unchanged; DuesException for what the write itself refuses.
class PaymentRepository {
 public:
  explicit PaymentRepository(platform::docdb::Database& database) : m_database(&database) {}

  // Newest createdAt first; a request that does not read fails the list.
  platform::async::Stream<std::vector<PaymentRequest>> watchPaymentRequests(const QString& teamId,
                                                                            const QString& seasonId) const;
  // In the database's order; a payment that does not read fails the list.
  platform::async::Stream<std::vector<Payment>> watchPayments(const QString& teamId, const QString& seasonId,
                                                              const QString& requestId) const;

  // Puts a member on a request: the whole record, unpaid for amountCents with
  // nothing paid, replacing one already there (the last writer wins).
  platform::async::Task<> addMemberToRequest(qint64 amountCents, QString actorUid, QString requestId, QString seasonId,
                                             QString teamId, QString memberUid) const;
  // closedAt, and for cancelling cancelledAt too, at the server's time.
  platform::async::Task<> closeRequest(QString teamId, QString seasonId, QString requestId) const;
  platform::async::Task<> cancelRequest(QString teamId, QString seasonId, QString requestId) const;
  // What the member owes on the request (0 waives).
  platform::async::Task<> setMemberAmount(qint64 amountDueCents, QString actorUid, QString requestId, QString seasonId,
                                          QString teamId, QString memberUid) const;
  // One entry per allocation, all at `now`, in one transaction: every
  // request changes or none does.
  platform::async::Task<> recordAllocations(std::vector<PaymentAllocation> allocations, QString actorUid,
                                            std::optional<PaymentMethod> method, core::DateTime now, QString seasonId,
                                            QString teamId, QString memberUid) const;
  // Removes the first stored entry equal to `entry`; the status follows from
  // what stays paid against the due amount read in the transaction (the
  // access rules hold the status to the stored figures). Nothing is written
  // when the payment or the entry is no longer there.
  platform::async::Task<> removePaymentEntry(PaymentEntry entry, QString actorUid, QString requestId, QString seasonId,
                                             QString teamId, QString memberUid) const;

  bool operator==(const PaymentRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::dues
