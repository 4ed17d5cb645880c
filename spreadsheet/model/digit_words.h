#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qv::spreadsheet {

// Reads the decimal digits at the start of [at, end), at most most of
// them (up to eight), into value: how many it read. With eight bytes
// ahead they are read as one word, a few operations for any count of
// digits, instead of one step each.
inline std::size_t readLeadingDigits(const char* at, const char* end, std::size_t most, std::uint64_t& value) {
  if (end - at < 8) {
    const char* const limit = at + std::min(most, static_cast<std::size_t>(end - at));
    const char* digit = at;
    value = 0;
    for (unsigned c; digit != limit && (c = static_cast<unsigned char>(*digit) - '0') <= 9; ++digit)
      value = value * 10 + c;
    return static_cast<std::size_t>(digit - at);
  }
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  // Each byte as its value less '0': a digit is a byte from 0 to 9, and
  // the high bit of a byte's sum with 0x76 marks any other (the high bit
  // masked first so no sum carries into the next byte).
  const std::uint64_t digits = word ^ 0x3030303030303030;
  const std::uint64_t others = (((digits & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | digits) & 0x8080808080808080;
  std::size_t count = static_cast<std::size_t>(std::countr_zero(others)) / 8;
  if (count > most) count = most;
  // Runs of one or two digits, most style indexes and string positions,
  // need no combining.
  if (count <= 2) {
    value = count == 0 ? 0 : count == 1 ? digits & 0xF : (digits & 0xF) * 10 + ((digits >> 8) & 0xF);
    return count;
  }
  // The digits moved to the top bytes, zeros before them, then pairs,
  // fours and the eight combined by multiplication.
  std::uint64_t run = digits << (8 * (8 - count));
  run = run * 10 + (run >> 8);
  run = (((run & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
         (((run >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
        32;
  value = run;
  return count;
}

}  // namespace qv::spreadsheet
