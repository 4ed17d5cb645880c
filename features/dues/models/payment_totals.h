#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

#include "features/dues/models/payment.h"

namespace qv::dues {

// The sum of the entries' amounts, a negative one (no form records one)
// counting 0; none when the sum leaves 64-bit cents. Written payments keep
// paidCents equal to it.
std::optional<qint64> entriesTotalCents(const QList<PaymentEntry>& entries);
// "paid" once nothing is left to pay.
PaymentStatus statusFor(qint64 paidCents, qint64 dueCents);

}  // namespace qv::dues
