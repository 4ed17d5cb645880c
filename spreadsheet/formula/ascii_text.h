#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Character tests and conversions for formula and reference text, which is
// ASCII wherever its syntax matters.
namespace qv::spreadsheet {

inline bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string upperAscii(std::string_view text);

// A run of decimal digits as a number; none when it is empty, holds anything
// but digits or does not fit in 64 bits.
std::optional<std::int64_t> parseDigits(std::string_view digits);

}  // namespace qv::spreadsheet
