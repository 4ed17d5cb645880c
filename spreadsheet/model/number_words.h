#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace qv::spreadsheet {

// A number cell's value in a 32-bit word, as runs of numbers in a row keep
// it. A whole number below 2^26 in magnitude fits the word, and so does a
// decimal that such a number over a power of ten up to 10^7 gives back bit
// for bit; any other value is kept whole beside the words, and its word
// holds where (a wide word).
inline constexpr std::uint32_t kWideNumberWord = 1u << 31;
inline constexpr std::uint32_t kIntegerNumberWord = 1u << 30;
inline constexpr std::uint32_t kMaxWideNumberIndex = kIntegerNumberWord - 2;
// A member of a run emptied of its number, keeping the run's format.
inline constexpr std::uint32_t kEmptyNumberWord = kWideNumberWord | (kIntegerNumberWord - 1);

inline std::uint32_t wideNumberWord(bool integer, std::uint32_t index) {
  return kWideNumberWord | (integer ? kIntegerNumberWord : 0) | index;
}
inline bool isWideNumberWord(std::uint32_t word) { return (word & kWideNumberWord) != 0; }
inline bool isIntegerNumberWord(std::uint32_t word) { return (word & kIntegerNumberWord) != 0; }
inline std::uint32_t wideNumberIndex(std::uint32_t word) { return word & (kIntegerNumberWord - 1); }

namespace number_words_detail {

// sign (bit 29), the power of ten (bits 26 to 28), the magnitude (bits 0 to 25)
constexpr int kMagnitudeBits = 26;
constexpr std::uint32_t kMagnitudeMask = (1u << kMagnitudeBits) - 1;
constexpr std::uint32_t kNegative = 1u << 29;
constexpr int kScaleShift = kMagnitudeBits;
constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr double kMagnitudeLimit = 1 << kMagnitudeBits;

[[gnu::always_inline]] inline std::optional<std::uint32_t> packInteger(std::int64_t value) {
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude > kMagnitudeMask) return std::nullopt;
  return kIntegerNumberWord | (value < 0 ? kNegative : 0) | static_cast<std::uint32_t>(magnitude);
}

// A number of fraction digits whose scaled value, divided back as unpack
// divides it, is the same double: the check is the unpacking itself, so a
// word never reads back as another value (-0 keeps its sign; NaN,
// infinities and subnormals do not fit). A value that fits at one scale
// fits at every larger one whose scaled value stays in range (the division
// back is of the same quotient), so the search begins at the scale that
// fitted last, as neighbouring numbers tend to have alike digits: when it
// fails there in range, no smaller scale fits either.
[[gnu::always_inline]] inline std::optional<std::uint32_t> packDecimal(double value, std::uint32_t& lastScale) {
  double magnitude = std::fabs(value);
  std::uint32_t sign = std::signbit(value) ? kNegative : 0;
  std::uint32_t scale = magnitude * kPowersOfTen[lastScale] < kMagnitudeLimit - 1 ? lastScale : 0;
  for (; scale < std::size(kPowersOfTen); ++scale) {
    double scaled = magnitude * kPowersOfTen[scale];
    if (!(scaled < kMagnitudeLimit - 1)) return std::nullopt;
    auto whole = static_cast<std::uint32_t>(scaled + 0.5);
    if (static_cast<double>(whole) / kPowersOfTen[scale] == magnitude) {
      lastScale = scale;
      return sign | scale << kScaleShift | whole;
    }
  }
  return std::nullopt;
}

}  // namespace number_words_detail

// The word for a number's 8 bytes (an int64 when integer, else a double),
// or none when it does not fit; lastScale is the decimals' search hint,
// kept from one number to the next (0 at first). Inline, as every number
// stored asks it.
[[gnu::always_inline]] inline std::optional<std::uint32_t> packNumberWord(bool integer, std::uint64_t bits,
                                                                          std::uint32_t& lastScale) {
  using namespace number_words_detail;
  return integer ? packInteger(std::bit_cast<std::int64_t>(bits)) : packDecimal(std::bit_cast<double>(bits), lastScale);
}

// The 8 bytes a word that is not wide packs.
inline std::uint64_t unpackNumberWord(std::uint32_t word) {
  using namespace number_words_detail;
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
