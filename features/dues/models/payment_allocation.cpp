/*
 * Spreads one recorded amount over unpaid installments. allocatePayment collects the installments
 * that are still short, sorts them by urgency and gives each the smaller of what is left and what
 * it lacks. Parts for the same request are merged into one allocation.
 */
#include "features/dues/models/payment_allocation.h"

#include <algorithm>

#include "core/records/value_codec.h"
#include "features/dues/models/cents.h"

namespace qv::dues {

namespace {

// Points into the caller's shares, so a slot must not outlive that vector; the installment is a
// copy.
struct Slot {
  const RequestShare* share;
  InstallmentShare installment;
};

bool compareAllocationSlots(const Slot& a, const Slot& b) {
  const auto& dueA = a.installment.dueDate;
  const auto& dueB = b.installment.dueDate;
  // Equal due dates fall through to the age of the request, and so do two missing ones.
  if (dueA && dueB && *dueA != *dueB) return *dueA < *dueB;
  if (dueA.has_value() != dueB.has_value()) return dueA.has_value();
  if (a.share->request.createdAt != b.share->request.createdAt)
    return a.share->request.createdAt < b.share->request.createdAt;
  return a.installment.index < b.installment.index;
}

}  // namespace

QString printAllocation(const PaymentAllocation& allocation) {
  return QStringLiteral("PaymentAllocation(%1, %2)").arg(allocation.requestId).arg(allocation.amountCents);
}

std::size_t hashAllocation(const PaymentAllocation& allocation) {
  return core::records::hashCombine(core::records::hashText(allocation.requestId),
                                    std::hash<qint64>{}(allocation.amountCents));
}

std::vector<PaymentAllocation> allocatePayment(const std::vector<RequestShare>& shares, qint64 amountCents) {
  std::vector<Slot> open;
  for (const RequestShare& share : shares) {
    // A request without an id cannot be named in an allocation, and the id is dereferenced further
    // down, so this check has to come first.
    if (share.request.isClosed() || !share.request.id) continue;
    // Looks at the share as a whole: one that is paid up gets nothing, even if a single
    // installment still seems short.
    if (saturatingAddCents(shareDueCents(share), -sharePaidCents(share)) <= 0) continue;
    for (const InstallmentShare& installment : share.installments) {
      if (installment.appliedCents < installment.amountCents) open.push_back({&share, installment});
    }
  }
  // Slots that tie on every rule keep the order of the caller's shares.
  std::stable_sort(open.begin(), open.end(), compareAllocationSlots);
  std::vector<PaymentAllocation> allocations;
  qint64 left = amountCents;
  for (const Slot& slot : open) {
    // Also covers an amount of zero or less, which gives an empty result.
    if (left < 1) break;
    const qint64 part = std::min(left, slot.installment.unpaidCents());
    if (part <= 0) continue;
    const QString& requestId = *slot.share->request.id;
    // Slots of one request need not be neighbours. Take 2500 for r1 with 1000 due in March and
    // 1000 in May, and r2 with 1000 due in April: r1 gets 1000, r2 gets 1000, then r1 gets the
    // last 500. The result is r1 1500, r2 1000.
    auto found = std::find_if(allocations.begin(), allocations.end(),
                              [&](const PaymentAllocation& allocation) { return allocation.requestId == requestId; });
    if (found == allocations.end()) {
      allocations.push_back({requestId, part});
    } else {
      // Cannot overflow, since all parts together never exceed amountCents.
      found->amountCents += part;
    }
    left -= part;
  }
  return allocations;
}

}  // namespace qv::dues
