/*
 * Draws flat lists and sums out of a finished ledger without changing it. recentPayments joins the
 * lists that memberPaymentEntries gives for each member and sorts them again. Both sorts are
 * stable, so payments of the same moment keep the order in which they were collected.
 */
#include "features/dues/models/ledger_queries.h"

#include <algorithm>

#include "features/dues/models/cents.h"

namespace qv::dues {

std::vector<PaidEntry> memberPaymentEntries(const MemberBalance& member) {
  std::vector<PaidEntry> paid;
  for (const RequestShare& share : member.shares) {
    for (const PaymentEntry& entry : effectiveEntries(share)) paid.push_back({entry, share.request});
  }
  std::stable_sort(paid.begin(), paid.end(),
                   [](const PaidEntry& a, const PaidEntry& b) { return a.entry.paidAt > b.entry.paidAt; });
  return paid;
}

std::vector<MemberBalance> membersWithShares(const TeamLedger& ledger) {
  std::vector<MemberBalance> billed;
  for (const MemberBalance& member : ledger.members) {
    if (!member.shares.empty()) billed.push_back(member);
  }
  return billed;
}

std::vector<RecentPayment> recentPayments(const TeamLedger& ledger, int limit) {
  std::vector<RecentPayment> recent;
  for (const MemberBalance& member : ledger.members) {
    // The returned list lives until the loop ends, so its entries can be moved out; the member is
    // copied into each result.
    for (PaidEntry& paid : memberPaymentEntries(member)) recent.push_back({std::move(paid), member});
  }
  // Each member's run is already newest first, but the runs stand one after another, so they still
  // have to be merged by time.
  std::stable_sort(recent.begin(), recent.end(), [](const RecentPayment& a, const RecentPayment& b) {
    return a.paid.entry.paidAt > b.paid.entry.paidAt;
  });
  // A negative limit means no limit, and zero gives an empty list.
  if (limit >= 0 && recent.size() > static_cast<size_t>(limit)) recent.resize(static_cast<size_t>(limit));
  return recent;
}

qint64 requestOverdueCents(const RequestRow& row) {
  qint64 overdue = 0;
  // A plain sum could overflow, which is undefined for signed numbers, so the addition saturates.
  for (const auto& [share, member] : row.pairs) overdue = saturatingAddCents(overdue, shareOverdueCents(share));
  return overdue;
}

}  // namespace qv::dues
