#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// A number as a cell or a formula writes it: whole numbers below 9e15 as
// their digits ("3", "-42"); others as the shortest text that reads back
// as the same double, plain from 1e-6 up to below 1e21 ("1.5",
// "9007199254740992.0"), else with an upper-case signed exponent ("1.5E-7",
// "1E+21"). Not-a-number and the infinities give "NaN", "Infinity" and
// "-Infinity", which no number reading accepts.
std::string numberText(double value);

// An RK number: a 30-bit integer or the high 30 bits of a double, either
// optionally divided by 100.
double decodeRk(std::uint32_t rk);

// The text of a BIFF error code; any unknown code reads as "#N/A".
std::string_view errorText(std::uint8_t code);

}  // namespace qv::spreadsheet
