/*
 * Builds a season's dues ledger from member names, payments and requests, and derives its figures.
 * buildTeamLedger makes one row per member, holding a share for each non-cancelled request the
 * member has a payment on, and sorts the rows once. The member, ledger and request figures are not
 * stored but summed from the shares at each call. Request rows regroup the same shares by request,
 * and the open and history lists are built from those rows. The shares carry the ledger's single
 * moment, so lateness is judged alike throughout.
 */
#include "features/dues/models/team_ledger.h"

#include <QSet>
#include <algorithm>

#include "features/dues/models/cents.h"

namespace qv::dues {

namespace {

// A lower rank sorts nearer the top of the ledger.
int statusRank(DuesStatus status) {
  switch (status) {
    case DuesStatus::late: return 0;
    case DuesStatus::due: return 1;
    case DuesStatus::paid: return 2;
    case DuesStatus::notSent: return 3;
  }
  return 4;
}

// Sums one figure over a member's shares, leaving out those on closed requests when openOnly is
// set.
template <class F>
qint64 sumOver(const std::vector<RequestShare>& shares, bool openOnly, F figure) {
  qint64 sum = 0;
  for (const RequestShare& share : shares) {
    if (!openOnly || share.request.isOpen()) sum = saturatingAddCents(sum, figure(share));
  }
  return sum;
}

// The uids of the current members, then of everyone with a payment, once each.
QStringList ledgerUids(const teams::UidMap<QString>& names, const SeasonPayments& payments) {
  QStringList uids = names.uids();
  // The set starts with the current members, so only unknown uids are appended, in the order the
  // payments are walked. Current members therefore come first, an order that the later stable sort
  // keeps for ties.
  QSet<QString> seen(uids.begin(), uids.end());
  for (const auto& [requestId, byUid] : payments) {
    for (const auto& [uid, payment] : byUid) {
      if (!seen.contains(uid)) {
        seen.insert(uid);
        uids << uid;
      }
    }
  }
  return uids;
}

// A former member keeps a row while any share, on a closed request too, shows money owed or paid.
// Without shares, as when the only payments were on cancelled requests, any_of is false and the
// row goes.
bool keepsFormerRow(const MemberBalance& member) {
  return std::any_of(member.shares.begin(), member.shares.end(), [](const RequestShare& share) {
    return shareOwedCents(share) != 0 || sharePaidCents(share) != 0;
  });
}

}  // namespace

TeamLedger buildTeamLedger(const teams::UidMap<QString>& names, const SeasonPayments& payments,
                           const QList<PaymentRequest>& requests, const core::DateTime& now) {
  TeamLedger ledger;
  ledger.now = now;
  for (const PaymentRequest& request : requests) {
    // The id is dereferenced below to look up payments, so a request without one must not get past
    // here.
    if (request.id) ledger.requests << request;
  }
  for (const QString& uid : ledgerUids(names, payments)) {
    // A null name is what marks a uid as a former member.
    const QString* name = names.find(uid);
    MemberBalance member{.uid = uid, .name = name ? *name : kFormerPlayerName, .isFormer = name == nullptr};
    for (const PaymentRequest& request : ledger.requests) {
      // Cancelled requests stay in ledger.requests for the history list but bill nobody.
      if (request.isCancelled()) continue;
      const PaymentsByUid* byUid = payments.find(*request.id);
      const Payment* payment = byUid ? byUid->find(uid) : nullptr;
      if (payment) {
        // The share takes its own copies of the request and payment, so it does not depend on the
        // inputs afterwards.
        member.shares.emplace_back(request, *payment, now);
      } else if (request.isOpen() && !member.isFormer) {
        member.notOnRequests << request;
      }
    }
    // Can be decided only after the shares are filled in.
    if (member.isFormer && !keepsFormerRow(member)) continue;
    ledger.members.push_back(std::move(member));
  }
  std::stable_sort(ledger.members.begin(), ledger.members.end(), compareMemberBalances);
  return ledger;
}

qint64 memberOwedCents(const MemberBalance& member) { return sumOver(member.shares, true, shareOwedCents); }
qint64 memberOverdueCents(const MemberBalance& member) { return sumOver(member.shares, true, shareOverdueCents); }
qint64 memberBilledCents(const MemberBalance& member) { return sumOver(member.shares, false, shareDueCents); }
qint64 memberPaidCents(const MemberBalance& member) { return sumOver(member.shares, false, sharePaidCents); }

qint64 memberUnpaidOnClosedCents(const MemberBalance& member) {
  qint64 sum = 0;
  for (const RequestShare& share : member.shares) {
    // The counterpart of memberOwedCents: 3000 unpaid on an open request and 1000 on a closed one
    // count as 3000 owed and 1000 here.
    if (share.request.isClosed()) sum = saturatingAddCents(sum, shareOwedCents(share));
  }
  return sum;
}

DuesStatus memberDuesStatus(const MemberBalance& member) {
  // Must come first, since a member without shares also owes 0 and would pass for paid.
  if (member.shares.empty()) return DuesStatus::notSent;
  // Looks at open requests only, so a member with unpaid money on a closed request still counts as
  // paid.
  if (memberOwedCents(member) == 0) return DuesStatus::paid;
  return memberOverdueCents(member) < 1 ? DuesStatus::due : DuesStatus::late;
}

std::vector<RequestShare> memberOwingShares(const MemberBalance& member) {
  std::vector<RequestShare> owing;
  for (const RequestShare& share : member.shares) {
    if (share.request.isOpen() && saturatingAddCents(shareDueCents(share), -sharePaidCents(share)) >= 1)
      owing.push_back(share);
  }
  return owing;
}

std::optional<ShareInstallment> nextDueInstallment(const MemberBalance& member) {
  std::optional<ShareInstallment> choice;
  for (const RequestShare& share : member.shares) {
    if (!share.request.isOpen()) continue;
    // Each share offers just its first unpaid installment in plan order, even if a later one has
    // an earlier date.
    const std::optional<InstallmentShare> candidate = nextUnpaidInstallment(share);
    if (!candidate) continue;
    // The first candidate is taken as it is. After that only a dated one can replace it, when the
    // choice has no date or a later one; on equal dates the earlier share stays.
    const bool replaces =
        !choice ||
        (candidate->dueDate && (!choice->installment.dueDate || *candidate->dueDate < *choice->installment.dueDate));
    if (replaces) choice = ShareInstallment{share, *candidate};
  }
  return choice;
}

qint64 memberUnpaidDueOn(const MemberBalance& member, const core::DateTime& day) {
  const QDate date = day.localDate();
  qint64 unpaid = 0;
  for (const RequestShare& share : member.shares) {
    if (!share.request.isOpen()) continue;
    for (const InstallmentShare& installment : share.installments) {
      // Compares local calendar days, so the time of day on either side does not matter.
      if (installment.dueDate && installment.dueDate->localDate() == date)
        unpaid = saturatingAddCents(unpaid, installment.unpaidCents());
    }
  }
  return unpaid;
}

bool compareMemberBalances(const MemberBalance& a, const MemberBalance& b) {
  const int rankA = statusRank(memberDuesStatus(a));
  const int rankB = statusRank(memberDuesStatus(b));
  if (rankA != rankB) return rankA < rankB;
  const qint64 overdueA = memberOverdueCents(a);
  const qint64 overdueB = memberOverdueCents(b);
  // The larger amount goes first: 3500 overdue stands above 3000.
  if (overdueA != overdueB) return overdueA > overdueB;
  const qint64 owedA = memberOwedCents(a);
  const qint64 owedB = memberOwedCents(b);
  if (owedA != owedB) return owedA > owedB;
  // Names differing only in case compare as equal, and stable_sort then keeps the order the rows
  // were built in.
  return a.name.toLower() < b.name.toLower();
}

qint64 ledgerBilledCents(const TeamLedger& ledger) {
  qint64 sum = 0;
  // Former members who kept a row are counted too.
  for (const MemberBalance& member : ledger.members) sum = saturatingAddCents(sum, memberBilledCents(member));
  return sum;
}

qint64 ledgerPaidCents(const TeamLedger& ledger) {
  qint64 sum = 0;
  for (const MemberBalance& member : ledger.members) sum = saturatingAddCents(sum, memberPaidCents(member));
  return sum;
}

int ledgerOwingCount(const TeamLedger& ledger) {
  return static_cast<int>(std::count_if(ledger.members.begin(), ledger.members.end(),
                                        [](const MemberBalance& member) { return memberOwedCents(member) > 0; }));
}

std::vector<MemberBalance> owingMembers(const TeamLedger& ledger) {
  std::vector<MemberBalance> owing;
  for (const MemberBalance& member : ledger.members) {
    // The same test as ledgerOwingCount, so the list's size matches that count; the ledger's order
    // is kept.
    if (memberOwedCents(member) > 0) owing.push_back(member);
  }
  return owing;
}

const MemberBalance* memberBalanceFor(const TeamLedger& ledger, const QString& uid) {
  for (const MemberBalance& member : ledger.members) {
    // Points into ledger.members, so it is valid only while that ledger lives and its vector is
    // unchanged.
    if (member.uid == uid) return &member;
  }
  return nullptr;
}

RequestRow requestRowFor(const TeamLedger& ledger, const PaymentRequest& request) {
  RequestRow row{.request = request};
  for (const MemberBalance& member : ledger.members) {
    for (const RequestShare& share : member.shares) {
      // Pairs hold copies, so the row can outlive the ledger. A cancelled request finds no shares
      // and gets an empty list.
      if (share.request.id == request.id) row.pairs.emplace_back(share, member);
    }
  }
  return row;
}

qint64 requestPaidCents(const RequestRow& row) {
  qint64 sum = 0;
  for (const auto& [share, member] : row.pairs) sum = saturatingAddCents(sum, sharePaidCents(share));
  return sum;
}

qint64 requestOwedCents(const RequestRow& row) {
  qint64 sum = 0;
  for (const auto& [share, member] : row.pairs) sum = saturatingAddCents(sum, shareOwedCents(share));
  return sum;
}

int settledShareCount(const RequestRow& row) {
  // Waived shares count as settled, because they owe 0.
  return static_cast<int>(std::count_if(row.pairs.begin(), row.pairs.end(),
                                        [](const auto& pair) { return shareOwedCents(pair.first) == 0; }));
}

bool isRequestSettled(const RequestRow& row) {
  // Without the empty check, an open request that nobody is on yet would count as settled and move
  // to the history.
  return !row.pairs.empty() && settledShareCount(row) >= static_cast<int>(row.pairs.size());
}

std::vector<RequestRow> openRequestRows(const TeamLedger& ledger) {
  std::vector<RequestRow> rows;
  for (const PaymentRequest& request : ledger.requests) {
    if (request.isClosed()) continue;
    RequestRow row = requestRowFor(ledger, request);
    // historyRequestRows tests the exact opposite, so each ledger request lands in one of the two
    // lists and never in both. Changing one test means changing the other.
    if (!isRequestSettled(row)) rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RequestRow& a, const RequestRow& b) { return a.request.createdAt < b.request.createdAt; });
  return rows;
}

std::vector<RequestRow> historyRequestRows(const TeamLedger& ledger) {
  std::vector<RequestRow> rows;
  for (const PaymentRequest& request : ledger.requests) {
    RequestRow row = requestRowFor(ledger, request);
    if (request.isClosed() || isRequestSettled(row)) rows.push_back(std::move(row));
  }
  // A request can be settled by its shares while settledAt is still absent; it is then placed by
  // its creation date.
  const auto endedAt = [](const PaymentRequest& request) {
    return request.closedAt.value_or(request.settledAt.value_or(request.createdAt));
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const RequestRow& a, const RequestRow& b) { return endedAt(a.request) > endedAt(b.request); });
  return rows;
}

}  // namespace qv::dues
