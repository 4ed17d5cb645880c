#pragma once

#include <QtGlobal>
#include <optional>

// Money is whole cents in 64 bits. Sums that would leave the range are
// refused (checked) where they are written, and held at the range's edge
// (saturating) where stored figures are only read.
namespace qv::dues {

std::optional<qint64> checkedAddCents(qint64 a, qint64 b);
qint64 saturatingAddCents(qint64 a, qint64 b);
std::optional<qint64> checkedMultiplyCents(qint64 cents, qint64 times);
// a × b ÷ c, the division truncating toward zero, without overflowing in
// between; c must not be 0. A result outside the range is held at its edge.
qint64 scaleCents(qint64 a, qint64 b, qint64 c);

}  // namespace qv::dues
