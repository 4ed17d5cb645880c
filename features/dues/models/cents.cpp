/*
 * Adds, multiplies and scales cent amounts without signed overflow: the checked forms return
 * nothing when the exact result leaves 64 bits, the others stop at the nearest limit.
 */
#include "features/dues/models/cents.h"

#include <limits>

namespace qv::dues {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

}  // namespace

std::optional<qint64> checkedAddCents(qint64 a, qint64 b) {
  qint64 sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

std::optional<qint64> checkedMultiplyCents(qint64 cents, qint64 times) {
  qint64 product = 0;
  if (__builtin_mul_overflow(cents, times, &product)) return std::nullopt;
  return product;
}

qint64 saturatingAddCents(qint64 a, qint64 b) {
  if (const std::optional<qint64> sum = checkedAddCents(a, b)) return *sum;
  // Only operands of the same sign can overflow, so the sign of a tells which edge was passed.
  return a > 0 ? kMax : kMin;
}

qint64 scaleCents(qint64 a, qint64 b, qint64 c) {
  // A product of two 64-bit values fits in 128 bits, so only the quotient needs clamping.
  const __int128 scaled = static_cast<__int128>(a) * b / c;
  if (scaled > kMax) return kMax;
  if (scaled < kMin) return kMin;
  return static_cast<qint64>(scaled);
}

}  // namespace qv::dues
