#pragma once

#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/text_numbers.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Stored numbers as the value kinds: whole or decimal numbers, and serial
// day counts as dates, times of day or both. All arithmetic is on UTC
// moments, so no time zone of the machine enters a result.
namespace qv::spreadsheet {

// Which day a serial value of 0 stands for.
enum class DateSystem { Base1900, Base1904 };

// "42" and "42.000" give the whole number 42; "42.5", "1E-3" give decimals.
// Throws NumberFormatError for text that does not read as required.
CellContent readNumericValue(std::string_view text);
// The same for a text whose readPlainDigits is given.
CellContent readNumericValue(std::string_view text, const std::optional<PlainDigits>& plain);

// "0" gives midnight as a time; below 1 a time of day; otherwise a date, or
// a date and time when the text has a fraction other than ".0". Serial
// milliseconds are rounded to the nearest. Throws NumberFormatError for
// text that is no number or a serial too far out to be a date.
CellContent readDateTimeValue(std::string_view text, DateSystem system = DateSystem::Base1900);
// The same for a text whose readPlainDigits is given.
CellContent readDateTimeValue(std::string_view text, DateSystem system, const std::optional<PlainDigits>& plain);

// A cell of type "d": with a formula, the formula; else the ISO 8601 date or
// date and time, the text itself when it is none, nothing when empty.
std::optional<CellContent> isoDateContent(std::string_view text, const std::optional<std::string>& formula);

// The whole text as a signed 64-bit decimal number ("+" or "-" allowed, no
// blanks), else none.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);
// The same for a text whose readPlainDigits is given.
std::optional<std::int64_t> parseWholeNumber(std::string_view text, const std::optional<PlainDigits>& plain);

}  // namespace qv::spreadsheet
