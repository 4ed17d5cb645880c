#include "features/import/pipeline/cell_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "features/import/csv/unicode_text.h"
#include "spreadsheet/model/worksheet.h"

namespace qv::importing {

namespace {

using namespace spreadsheet;

// A rich text's own text, then its runs' texts in order: a text written
// wholly in formatted runs still reads as what it shows.
void appendStyledText(const StyledText& text, std::string& out) {
  if (text.text) out += *text.text;
  if (!text.runs) return;
  for (const StyledText& run : *text.runs) appendStyledText(run, out);
}

// The runs are joined before the breaks are replaced, so a "\r" ending one run and a "\n" opening
// the next still count as one break.
std::string oneLine(const StyledText& value) {
  std::string raw;
  appendStyledText(value, raw);
  std::string flat;
  flat.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // A whole stretch of breaks becomes one space: "Harbor\r\n\r\nHawks" gives "Harbor Hawks".
    // Spaces beside a break are kept.
    if (raw[i] != '\r' && raw[i] != '\n') {
      flat += raw[i];
      continue;
    }
    while (i + 1 < raw.size() && (raw[i + 1] == '\r' || raw[i + 1] == '\n')) ++i;
    flat += ' ';
  }
  return std::string(trimSpace(flat));
}

std::string shortestDecimal(double value, std::chars_format format) {
  // The longest fixed form of a double has 309 digits and a sign, so 400 bytes are enough.
  // std::to_chars writes no closing zero, which is why the length comes from its end pointer.
  char buffer[400];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, written.ptr);
}

// "1e-07" as "1e-7".
std::string plainExponent(std::string text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  bool negative = false;
  // The sign is taken off so the leading zeros can be stripped; only a minus is put back.
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negative = exponent[0] == '-';
    exponent.erase(0, 1);
  }
  const std::size_t digits = exponent.find_first_not_of('0');
  exponent = digits == std::string::npos ? "0" : exponent.substr(digits);
  return text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

std::string decimalText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Whole values are written without a fraction, so 12.0 reads as "12". The limit below stays just
  // under 2^63, about 9.223e18, beyond which the cast to 64 bits would be undefined.
  if (value == std::trunc(value)) {
    // Whole numbers beyond 64 bits keep all their digits, still without a point.
    if (std::fabs(value) < 9.2e18) return std::to_string(static_cast<std::int64_t>(value));
    return shortestDecimal(value, std::chars_format::fixed);
  }
  // Zero has already been handled as a whole number. A value such as 0.0000001 becomes "1e-7",
  // while 0.25 stays in fixed form.
  if (std::fabs(value) < 1e-6) return plainExponent(shortestDecimal(value, std::chars_format::scientific));
  return shortestDecimal(value, std::chars_format::fixed);
}

std::string dateText(int year, int month, int day) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

std::string dateTimeText(const DateTimeContent& time) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "T%02d:%02d:%02d.%03d", time.hour, time.minute, time.second, time.millisecond);
  std::string text = dateText(time.year, time.month, time.day) + buffer;
  // Microseconds follow the milliseconds as three more digits, and only when there are some: 7 ms
  // gives ".007", 7 ms and 250 µs give ".007250".
  if (time.microsecond != 0) {
    std::snprintf(buffer, sizeof buffer, "%03d", time.microsecond);
    text += buffer;
  }
  return text;
}

// A duration: hours without padding, then minutes, seconds and six digits
// of microseconds ("9:05:00.000000").
std::string timeText(const TimeContent& time) {
  // Adding everything up first makes oversized parts carry: 0 hours and 90 minutes come out as
  // "1:30:00.000000". The hour is widened before the multiplication so that it cannot overflow
  // int.
  const std::int64_t total =
      ((static_cast<std::int64_t>(time.hour) * 60 + time.minute) * 60 + time.second) * 1'000'000 +
      static_cast<std::int64_t>(time.millisecond) * 1'000 + time.microsecond;
  // Negating as unsigned is defined even for the smallest 64-bit value. The sign is printed once
  // in front, so minus 30 minutes is "-0:30:00.000000".
  const std::uint64_t magnitude = total < 0 ? 0 - static_cast<std::uint64_t>(total) : static_cast<std::uint64_t>(total);
  const std::uint64_t seconds = magnitude / 1'000'000;
  char buffer[64];
  // Hours are not wrapped at 24, so 26 hours stay "26:00:00.000000".
  std::snprintf(buffer, sizeof buffer, "%s%llu:%02llu:%02llu.%06llu", total < 0 ? "-" : "",
                static_cast<unsigned long long>(seconds / 3600), static_cast<unsigned long long>(seconds / 60 % 60),
                static_cast<unsigned long long>(seconds % 60), static_cast<unsigned long long>(magnitude % 1'000'000));
  return buffer;
}

// std::visit needs a fitting overload for each kind the content can hold, so a new kind needs a
// decision here.
struct ContentText {
  std::string operator()(const TextContent& content) const { return oneLine(content.value); }
  std::string operator()(const BooleanContent& content) const { return content.value ? "true" : "false"; }
  std::string operator()(const IntegerContent& content) const { return std::to_string(content.value); }
  std::string operator()(const DecimalContent& content) const { return decimalText(content.value); }
  std::string operator()(const DateContent& date) const {
    // A plain date takes the date-time layout, "T" part included, so both kinds of cell read
    // alike.
    return dateTimeText(DateTimeContent{.year = date.year, .month = date.month, .day = date.day});
  }
  std::string operator()(const DateTimeContent& time) const { return dateTimeText(time); }
  std::string operator()(const TimeContent& time) const { return timeText(time); }
  // The formula is not evaluated and its stored value not trusted.
  std::string operator()(const FormulaContent&) const { return {}; }
  std::string operator()(const ErrorContent&) const { return {}; }
};

}  // namespace

std::string cellText(const SheetCell* cell) {
  // The pointer may be null, and a cell may exist without content; the content is dereferenced
  // only after both tests.
  if (!cell || !cell->content) return {};
  return std::visit(ContentText{}, *cell->content);
}

}  // namespace qv::importing
