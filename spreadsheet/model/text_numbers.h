#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number reading and writing shared by the model's records.
namespace qv::spreadsheet {

// The whole text as a decimal integer (surrounding blanks allowed), else none.
std::optional<int> parseInteger(std::string_view text);
// The whole text as a finite floating-point number (surrounding blanks allowed), else none.
std::optional<double> parseDecimal(std::string_view text);
// An optional minus and one to mostDigits digits (at most 18, too few to
// overflow), read in one pass ahead of a general conversion; none for any
// other text, blanks included.
std::optional<std::int64_t> parsePlainWhole(std::string_view text, std::size_t mostDigits);
// The shortest text that reads back as the same number; a whole number
// keeps one decimal place ("2.0"); exponent form below 1e-6 and from 1e21.
std::string formatDecimal(double value);

}  // namespace qv::spreadsheet
