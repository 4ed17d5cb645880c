#pragma once

#include <cstdint>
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

// The word for a number's 8 bytes (an int64 when integer, else a double),
// or none when it does not fit.
std::optional<std::uint32_t> packNumberWord(bool integer, std::uint64_t bits);
// The 8 bytes a word that is not wide packs.
std::uint64_t unpackNumberWord(std::uint32_t word);

inline std::uint32_t wideNumberWord(bool integer, std::uint32_t index) {
  return kWideNumberWord | (integer ? kIntegerNumberWord : 0) | index;
}
inline bool isWideNumberWord(std::uint32_t word) { return (word & kWideNumberWord) != 0; }
inline bool isIntegerNumberWord(std::uint32_t word) { return (word & kIntegerNumberWord) != 0; }
inline std::uint32_t wideNumberIndex(std::uint32_t word) { return word & (kIntegerNumberWord - 1); }

}  // namespace qv::spreadsheet
