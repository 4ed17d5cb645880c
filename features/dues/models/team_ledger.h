#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/request_share.h"
#include "features/teams/models/uid_map.h"

namespace qv::dues {

// uid → the member's payment on one request; requestId → that map, in the
// requests' order.
using PaymentsByUid = teams::UidMap<Payment>;
using SeasonPayments = teams::UidMap<PaymentsByUid>;

// One row of the ledger: a member's shares of the non-cancelled requests.
struct MemberBalance {
  QString uid;
  QString name;  // "Former player" when the uid is no current member
  std::vector<RequestShare> shares;
  // Open requests a current member is not on yet; empty for a former one.
  QList<PaymentRequest> notOnRequests;
  bool isFormer = false;

  bool operator==(const MemberBalance&) const = default;
};

// A season's dues as staff recorded them, worked out at one moment.
struct TeamLedger {
  QList<PaymentRequest> requests;  // with ids, newest first; cancelled ones too
  std::vector<MemberBalance> members;
  core::DateTime now;

  bool operator==(const TeamLedger&) const = default;
};

// One request with every ledger member's share of it, in ledger order.
struct RequestRow {
  PaymentRequest request;
  std::vector<std::pair<RequestShare, MemberBalance>> pairs;

  bool operator==(const RequestRow&) const = default;
};

// An installment with the share it belongs to.
struct ShareInstallment {
  RequestShare share;
  InstallmentShare installment;
};

inline const QString kFormerPlayerName = QStringLiteral("Former player");

// names: uid → display name of the current members, in member order.
TeamLedger buildTeamLedger(const teams::UidMap<QString>& names, const SeasonPayments& payments,
                           const QList<PaymentRequest>& requests, const core::DateTime& now);

// Over the shares on open requests only: closed requests no longer count.
qint64 memberOwedCents(const MemberBalance& member);
qint64 memberOverdueCents(const MemberBalance& member);
// Over every share, closed requests included.
qint64 memberBilledCents(const MemberBalance& member);
qint64 memberPaidCents(const MemberBalance& member);
// What closed requests still show unpaid: left out of what the member owes,
// so billed − paid = owed + this (unless a share is overpaid).
qint64 memberUnpaidOnClosedCents(const MemberBalance& member);
// notSent without shares; else paid, due or late by the open requests.
DuesStatus memberDuesStatus(const MemberBalance& member);
// Shares on open requests that still owe at least a cent, in share order.
std::vector<RequestShare> memberOwingShares(const MemberBalance& member);
// The earliest-dated first unpaid installment over the open shares.
std::optional<ShareInstallment> nextDueInstallment(const MemberBalance& member);
// What is still unpaid of every open share's installments due on the local
// calendar day of `day`: all a member owes that day, over every request.
qint64 memberUnpaidDueOn(const MemberBalance& member, const core::DateTime& day);
// Ledger order: late, due, paid, notSent; more overdue, more owed; then name.
bool compareMemberBalances(const MemberBalance& a, const MemberBalance& b);

qint64 ledgerBilledCents(const TeamLedger& ledger);
qint64 ledgerPaidCents(const TeamLedger& ledger);
int ledgerOwingCount(const TeamLedger& ledger);
std::vector<MemberBalance> owingMembers(const TeamLedger& ledger);
const MemberBalance* memberBalanceFor(const TeamLedger& ledger, const QString& uid);

RequestRow requestRowFor(const TeamLedger& ledger, const PaymentRequest& request);
qint64 requestPaidCents(const RequestRow& row);
qint64 requestOwedCents(const RequestRow& row);
int settledShareCount(const RequestRow& row);
// At least one share, and nobody owes anything on it.
bool isRequestSettled(const RequestRow& row);
// Open and unsettled, oldest first.
std::vector<RequestRow> openRequestRows(const TeamLedger& ledger);
// Closed (cancelled too) or settled, newest first by closedAt, settledAt or createdAt.
std::vector<RequestRow> historyRequestRows(const TeamLedger& ledger);

}  // namespace qv::dues
