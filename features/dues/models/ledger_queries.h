#pragma once

#include <vector>

#include "features/dues/models/team_ledger.h"

// What the dues tabs list out of a ledger: payments as they were recorded,
// the members billed, and what a request has overdue.
namespace qv::dues {

// One recorded payment with the request it was paid on.
struct PaidEntry {
  PaymentEntry entry;
  PaymentRequest request;
  bool operator==(const PaidEntry&) const = default;
};

// Every effective entry of the member's shares, closed requests included,
// newest first (entries of one moment keep their share order).
std::vector<PaidEntry> memberPaymentEntries(const MemberBalance& member);
// The ledger's members with at least one share, in ledger order.
std::vector<MemberBalance> membersWithShares(const TeamLedger& ledger);

// A recorded payment with the member it belongs to.
struct RecentPayment {
  PaidEntry paid;
  MemberBalance member;
};
// Over every member, newest first, at most `limit`.
std::vector<RecentPayment> recentPayments(const TeamLedger& ledger, int limit);

// The sum of shareOverdueCents over the request's shares.
qint64 requestOverdueCents(const RequestRow& row);

}  // namespace qv::dues
