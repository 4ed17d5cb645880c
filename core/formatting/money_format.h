#pragma once

#include <QString>
#include <cstdint>

namespace qv::core {

// "1234567" -> "1,234,567": a "," before every group of three digits from the right.
QString groupThousands(std::uint64_t whole);

// "$", a "-" for a negative amount, the grouped whole units, then "." and two
// digits only when the cents are not zero: 500 -> "$5", -1 -> "$-0.01".
QString formatCents(std::int64_t cents);

}  // namespace qv::core
