#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// What the dues payment editors allow and say, apart from their widgets.
// Amounts are cents; a text that is no number reaches these as none, or as
// 0 where the sheet counts it so.
namespace qv::dues {

// The member amount sheet saves a number of at least 0 that differs from
// what the member owes now.
bool canSaveMemberAmount(std::optional<qint64> enteredCents, qint64 currentCents);

// Payment `index` of a plan set to `enteredCents`: whether the plan still
// works out (every payment at least a cent, adding up to the total) and the
// note under the amount.
struct InstallmentEditCheck {
  bool valid = false;
  QString note;  // empty: none
  bool operator==(const InstallmentEditCheck&) const = default;
};
InstallmentEditCheck checkInstallmentEdit(const std::vector<qint64>& amounts, int index, qint64 enteredCents,
                                          qint64 totalCents);

// A quick amount of the record payment sheet: "Overdue", "Next payment" or
// "Full balance", with its amount.
struct QuickAmount {
  QString label;
  qint64 cents = 0;
  bool operator==(const QuickAmount&) const = default;
};
std::vector<QuickAmount> recordQuickAmounts(qint64 owedCents, qint64 overdueCents, std::optional<qint64> nextCents);
// The overdue amount when there is one, else the next payment, else the balance.
qint64 recordInitialAmount(qint64 owedCents, qint64 overdueCents, std::optional<qint64> nextCents);
// At least a cent, and no more than is owed.
bool canRecordAmount(qint64 enteredCents, qint64 owedCents);
// "That is more than the $50 owed.", "Goes toward whatever is due first."
// when spread over several requests, else empty.
QString recordAmountNote(qint64 enteredCents, qint64 owedCents, bool spread);

}  // namespace qv::dues
