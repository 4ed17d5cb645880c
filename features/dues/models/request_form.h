#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/dues_enums.h"

// The arithmetic of the new-request form: even splits, due-date series and
// rebalancing after one installment is edited. All in local time.
namespace qv::dues {

// n − 1 parts of total ÷ n (truncated) and a last part taking the rest;
// empty for n below 1.
std::vector<qint64> splitEvenly(qint64 totalCents, int count);
// The same calendar day at 23:59:59 local time.
core::DateTime endOfDay(const core::DateTime& time);
// The k-th due date from `first`: k weeks, k fortnights or k months on
// (a month too short for first's day gives its last day), at end of day.
core::DateTime installmentDueDate(InstallmentCadence cadence, const core::DateTime& first, int k);
QList<core::DateTime> installmentDueDates(InstallmentCadence cadence, const core::DateTime& first, int count);
// The amounts after payment `index` becomes `newAmountCents`, still adding
// up to the total with every payment at least a cent; none when impossible.
std::optional<std::vector<qint64>> rebalanceInstallments(const std::vector<qint64>& amounts, int index,
                                                         qint64 newAmountCents, qint64 totalCents);

}  // namespace qv::dues
