#include "spreadsheet/model/number_words.h"

#include <bit>
#include <cmath>
#include <iterator>

namespace qv::spreadsheet {

namespace {

// sign (bit 29), the power of ten (bits 26 to 28), the magnitude (bits 0 to 25)
constexpr int kMagnitudeBits = 26;
constexpr std::uint32_t kMagnitudeMask = (1u << kMagnitudeBits) - 1;
constexpr std::uint32_t kNegative = 1u << 29;
constexpr int kScaleShift = kMagnitudeBits;
constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr double kMagnitudeLimit = 1 << kMagnitudeBits;

std::optional<std::uint32_t> packInteger(std::int64_t value) {
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude > kMagnitudeMask) return std::nullopt;
  return kIntegerNumberWord | (value < 0 ? kNegative : 0) | static_cast<std::uint32_t>(magnitude);
}

// The fewest fraction digits whose scaled value, divided back as unpack
// divides it, is the same double: the check is the unpacking itself, so a
// word never reads back as another value (-0 keeps its sign; NaN,
// infinities and subnormals do not fit).
std::optional<std::uint32_t> packDecimal(double value) {
  double magnitude = std::fabs(value);
  std::uint32_t sign = std::signbit(value) ? kNegative : 0;
  for (std::uint32_t scale = 0; scale < std::size(kPowersOfTen); ++scale) {
    double scaled = magnitude * kPowersOfTen[scale];
    if (!(scaled < kMagnitudeLimit - 1)) return std::nullopt;
    auto whole = static_cast<std::uint32_t>(scaled + 0.5);
    if (static_cast<double>(whole) / kPowersOfTen[scale] == magnitude) return sign | scale << kScaleShift | whole;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> packNumberWord(bool integer, std::uint64_t bits) {
  return integer ? packInteger(std::bit_cast<std::int64_t>(bits)) : packDecimal(std::bit_cast<double>(bits));
}

std::uint64_t unpackNumberWord(std::uint32_t word) {
  std::uint32_t magnitude = word & kMagnitudeMask;
  bool negative = (word & kNegative) != 0;
  if (isIntegerNumberWord(word)) {
    std::int64_t value = negative ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    return std::bit_cast<std::uint64_t>(value);
  }
  double decimal = static_cast<double>(magnitude) / kPowersOfTen[(word >> kScaleShift) & 7];
  return std::bit_cast<std::uint64_t>(negative ? -decimal : decimal);
}

}  // namespace qv::spreadsheet
