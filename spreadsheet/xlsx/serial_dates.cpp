/*
 * Turns the text of a cell into typed content: integers, decimals, and dates or times given as
 * serial numbers or ISO text. A serial is moved by the base of its date system to days from
 * 1970-01-01 and then converted to a calendar date with integer arithmetic. The overloads that
 * take PlainDigits reuse an earlier scan, which must come from the same text; without a usable
 * scan the general parsing takes over. Numeric text that can't be read throws NumberFormatError,
 * while ISO text that can't be read stays text.
 */
#include "spreadsheet/xlsx/serial_dates.h"

#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/text_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qv::spreadsheet {

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;
// Days from 1970-01-01 back to each system's day 0.
constexpr std::int64_t kBase1900Days = -25'569;  // 1899-12-30
// The bases lie 1462 days apart, so the same serial gives a date 1462 days later in the 1904
// system.
constexpr std::int64_t kBase1904Days = -24'107;  // 1904-01-01
// Serial days beyond this give years no date field can hold: such a cell
// keeps its number.
constexpr double kLargestSerial = 1e9;

// Must never return: decimalOf and wholeOf dereference their optional right after calling it.
[[noreturn]] void notANumber(std::string_view text) {
  throw NumberFormatError("For input string: \"" + std::string(text) + "\"");
}

// Inline, for the decimal cells the plain reading answers for.
[[gnu::always_inline]] inline double decimalOf(std::string_view text,
                                               const std::optional<PlainDigits>& plain = std::nullopt) {
  if (std::optional<double> decimal = plain ? plain->decimal() : std::nullopt) return *decimal;
  auto value = parseDecimal(text, plain);
  if (!value) notANumber(text);
  return *value;
}

// The throwing form of parseWholeNumber: malformed and overflowing text both end in
// NumberFormatError.
std::int64_t wholeOf(std::string_view text) {
  auto value = parseWholeNumber(text);
  if (!value) notANumber(text);
  return *value;
}

struct CivilDate {
  std::int64_t year;
  int month, day;
};

// Proleptic Gregorian calendar date of a day count from 1970-01-01.
CivilDate civilFromDays(std::int64_t days) {
  // Shifts day 0 to 0000-03-01. With years starting in March the leap day comes last and doesn't
  // disturb the month arithmetic. Day 0 becomes 719468, which is era 4, day 135080 of the era,
  // year 369 and day 306 of that year: 1970-01-01.
  days += 719468;
  // An era is 400 years or 146097 days. Division truncates towards zero, so negative days are
  // lowered first; this keeps dayOfEra within 0 to 146096 and the unsigned steps below valid.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<std::uint64_t>(days - era * 146097);
  const std::uint64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Any five months from March on have 153 days in the 31, 30, 31, 30, 31 pattern, so this formula
  // finds the month without a table. Index 0 is March and 11 is February.
  const std::uint64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const auto month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // January and February belong to the March-based year before, so they get one year added back.
  const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// The inverse of civilFromDays, with the same March-based years. It checks nothing: the caller
// must pass a valid month and day. 1970-01-01 becomes year 1969 and day 306 of it, and comes out
// as 0.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<std::uint64_t>(year - era * 400);
  const std::uint64_t dayOfYear =
      (153 * static_cast<std::uint64_t>(month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::uint64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Rounds down where plain division truncates: -30 / 1440 is 0, but floorDiv gives -1, so what
// remains is a positive 1410. The divisor must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Expects 0 up to but not including 86,400,000, so callers first take off whole days. 64,800,000
// gives 18:00.
TimeContent timeOfDay(std::int64_t millisOfDay) {
  TimeContent time;
  time.hour = static_cast<int>(millisOfDay / 3'600'000);
  time.minute = static_cast<int>(millisOfDay / 60'000 % 60);
  time.second = static_cast<int>(millisOfDay / 1000 % 60);
  time.millisecond = static_cast<int>(millisOfDay % 1000);
  return time;
}

bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly count digits at the position.
std::optional<int> digitsAt(std::string_view text, std::size_t& at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // The position moves only once all the digits are read, so a failed call leaves it where it was.
  at += count;
  return value;
}

struct IsoMoment {
  std::int64_t year;
  int month, day, hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
};

// Calendar dates with an optional time ("T" or a blank), fraction and zone
// designator; the fields of the UTC moment when a zone is given.
std::optional<IsoMoment> parseIsoMoment(std::string_view text) {
  std::size_t at = 0;
  int sign = 1;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    sign = text[0] == '-' ? -1 : 1;
    ++at;
  }
  auto year = digitsAt(text, at, 4);
  // The bounds test must stand before text[at++], which both reads the separator and steps over
  // it. Years have exactly four digits.
  if (!year || at >= text.size() || text[at++] != '-') return std::nullopt;
  auto month = digitsAt(text, at, 2);
  if (!month || at >= text.size() || text[at++] != '-') return std::nullopt;
  auto day = digitsAt(text, at, 2);
  if (!day) return std::nullopt;
  IsoMoment moment{sign * static_cast<std::int64_t>(*year), *month, *day};
  // The month is checked before daysInMonth is called, which would otherwise read outside its
  // table.
  if (moment.month < 1 || moment.month > 12 || moment.day < 1 || moment.day > daysInMonth(moment.year, moment.month))
    return std::nullopt;
  if (at == text.size()) return moment;
  if (text[at] != 'T' && text[at] != 't' && text[at] != ' ') return std::nullopt;
  ++at;
  auto hour = digitsAt(text, at, 2);
  if (!hour || at >= text.size() || text[at++] != ':') return std::nullopt;
  auto minute = digitsAt(text, at, 2);
  if (!minute) return std::nullopt;
  moment.hour = *hour;
  moment.minute = *minute;
  if (at < text.size() && text[at] == ':') {
    ++at;
    auto second = digitsAt(text, at, 2);
    if (!second) return std::nullopt;
    moment.second = *second;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
      ++at;
      std::size_t digits = 0;
      int fraction = 0;
      // Six digits are kept and further ones are passed over without rounding; the loop below pads
      // shorter fractions. ".5" becomes 500000, so 500 ms and 0 µs; ".1234567" becomes 123456, so
      // 123 ms and 456 µs.
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (digits < 6) fraction = fraction * 10 + (text[at] - '0');
        ++digits;
        ++at;
      }
      if (digits == 0) return std::nullopt;
      for (std::size_t i = digits; i < 6; ++i) fraction *= 10;
      moment.millisecond = fraction / 1000;
      moment.microsecond = fraction % 1000;
    }
  }
  // 24:00 and a leap second of 60 are refused.
  if (moment.hour > 23 || moment.minute > 59 || moment.second > 59) return std::nullopt;
  int offsetMinutes = 0;
  if (at < text.size()) {
    if (text[at] == 'Z' || text[at] == 'z') {
      ++at;
    } else if (text[at] == '+' || text[at] == '-') {
      int offsetSign = text[at++] == '-' ? -1 : 1;
      auto offsetHours = digitsAt(text, at, 2);
      if (!offsetHours) return std::nullopt;
      // The colon is optional: +05:30 and +0530 both give 330 minutes.
      if (at < text.size() && text[at] == ':') ++at;
      auto offsetMins = digitsAt(text, at, 2);
      if (!offsetMins || *offsetHours > 23 || *offsetMins > 59) return std::nullopt;
      offsetMinutes = offsetSign * (*offsetHours * 60 + *offsetMins);
    } else {
      return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    // Subtracting the offset gives UTC and may cross into another day, month or year. 2020-01-01
    // 01:30 at +02:00 is 30 minutes before midnight, so it becomes 2019-12-31 23:30. Offsets are
    // whole minutes, so seconds and fraction stay as read.
    std::int64_t minutes =
        daysFromCivil(moment.year, moment.month, moment.day) * 1440 + moment.hour * 60 + moment.minute - offsetMinutes;
    std::int64_t days = floorDiv(minutes, 1440);
    std::int64_t minuteOfDay = minutes - days * 1440;
    CivilDate date = civilFromDays(days);
    moment.year = date.year;
    moment.month = date.month;
    moment.day = date.day;
    moment.hour = static_cast<int>(minuteOfDay / 60);
    moment.minute = static_cast<int>(minuteOfDay % 60);
  }
  if (at != text.size()) return std::nullopt;
  return moment;
}

}  // namespace

std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
  return parseWholeNumber(text, readPlainDigits(text));
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text, const std::optional<PlainDigits>& plain) {
  // Eighteen digits never overflow the word.
  if (std::optional<std::int64_t> whole = plain ? plain->wholeNumber(18) : std::nullopt) return whole;
  // from_chars takes a minus but no plus, so the plus is removed here. The second test refuses
  // "+-5", which would then pass as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requires the whole text to be used, so "12a" fails, as does a value too large for 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

CellContent readNumericValue(std::string_view text) { return readNumericValue(text, readPlainDigits(text)); }

CellContent readNumericValue(std::string_view text, const std::optional<PlainDigits>& plain) {
  // A number written plainly: a whole number, or a decimal whose fraction
  // is all zeros, is an integer.
  if (plain) {
    if (plain->fractionIsZero) {
      if (std::optional<std::int64_t> whole = plain->wholePart(18)) return IntegerContent{*whole};
    } else {
      // A fraction not all zeros: a decimal, as the general reading finds.
      return DecimalContent{decimalOf(text, plain)};
    }
  }
  std::size_t point = text.find('.');
  std::size_t exponent = text.find('E');
  if (point == std::string_view::npos && exponent == std::string_view::npos) return IntegerContent{wholeOf(text)};
  // Without a point, the whole text is examined, so "1E5" counts as a decimal. In "1.0E5" the E
  // after the point isn't a zero either, so it is a decimal too.
  std::string_view after = point == std::string_view::npos ? text : text.substr(point + 1);
  if (after.find_first_not_of('0') != std::string_view::npos) return DecimalContent{decimalOf(text)};
  return IntegerContent{wholeOf(text.substr(0, point))};
}

CellContent readDateTimeValue(std::string_view text, DateSystem system) {
  return readDateTimeValue(text, system, readPlainDigits(text));
}

CellContent readDateTimeValue(std::string_view text, DateSystem system, const std::optional<PlainDigits>& plain) {
  const std::int64_t base = system == DateSystem::Base1904 ? kBase1904Days : kBase1900Days;
  // Most dates are a whole serial day of at most nine digits, well inside
  // the largest serial: the day itself, as the general reading finds it.
  if (plain && !plain->point && !plain->negative && plain->wholeDigits <= 9 && plain->whole >= 1) {
    // In the 1900 system serial 41046 is day 15477 from 1970, which is 2012-05-17.
    const CivilDate date = civilFromDays(base + static_cast<std::int64_t>(plain->whole));
    return DateContent{static_cast<int>(date.year), date.month, date.day};
  }
  if (text == "0") return TimeContent{};
  std::int64_t millis;
  bool belowOne;
  if (auto whole = parseWholeNumber(text, plain)) {
    // Tested before the multiplication: up to 1e9 days the milliseconds stay below 8.7e16, well
    // within 64 bits.
    if (std::fabs(static_cast<double>(*whole)) > kLargestSerial) return IntegerContent{*whole};
    millis = *whole * kMillisPerDay;
    belowOne = *whole < 1;
  } else {
    double value = decimalOf(text, plain);
    if (std::fabs(value) > kLargestSerial) return readNumericValue(text, plain);
    // Rounded, not cut: 00:00:11 is stored as a hair below 11 seconds.
    millis = std::llround(value * 24 * 3600 * 1000);
    belowOne = value < 1;
  }
  if (belowOne) {
    // Taking off whole days by floorDiv keeps the result in range for negative serials: -0.25 is
    // -21,600,000 ms, which becomes 64,800,000 or 18:00. A value just under 1 that rounds up to a
    // full day wraps to 00:00.
    std::int64_t ofDay = millis - floorDiv(millis, kMillisPerDay) * kMillisPerDay;
    return timeOfDay(ofDay);
  }
  std::int64_t days = floorDiv(millis, kMillisPerDay);
  CivilDate date = civilFromDays(base + days);
  auto year = static_cast<int>(date.year);
  const bool hasPoint = plain ? plain->point : text.find('.') != std::string_view::npos;
  // The way the number is written decides the type, not its value alone: "41046" and "41046.0"
  // give a date, "41046.5" a date with the time 12:00.
  if (hasPoint && !text.ends_with(".0")) {
    TimeContent time = timeOfDay(millis - days * kMillisPerDay);
    return DateTimeContent{year, date.month, date.day, time.hour, time.minute, time.second, time.millisecond, 0};
  }
  return DateContent{year, date.month, date.day};
}

std::optional<CellContent> isoDateContent(std::string_view text, const std::optional<std::string>& formula) {
  // With a formula the text is only its stored result: it is kept unparsed, and empty text means
  // no result.
  if (formula) {
    return FormulaContent{*formula, text.empty() ? std::nullopt : std::optional<std::string>(text)};
  }
  auto moment = parseIsoMoment(text);
  if (!moment || moment->year < -999'999 || moment->year > 999'999) {
    // Empty text gives no content at all, while other unreadable text is kept as it stands.
    if (text.empty()) return std::nullopt;
    return TextContent{StyledText(std::string(text))};
  }
  auto year = static_cast<int>(moment->year);
  // Judged after the shift to UTC: 2012-05-17T02:00+02:00 is midnight and becomes a plain date.
  if (moment->hour == 0 && moment->minute == 0 && moment->second == 0 && moment->millisecond == 0)
    return DateContent{year, moment->month, moment->day};
  return DateTimeContent{year,           moment->month,  moment->day,         moment->hour,
                         moment->minute, moment->second, moment->millisecond, moment->microsecond};
}

}  // namespace qv::spreadsheet
