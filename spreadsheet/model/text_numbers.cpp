/*
 * Turns text into numbers and doubles into text. Reading first tries one pass that gathers up to
 * nineteen digits into PlainDigits, from which short integers and many decimals follow without a
 * general conversion. What that pass leaves, such as blanks around the number, a plus sign or an
 * exponent, goes through trimming and std::from_chars. Either way the whole text must be used up,
 * or the result is none.
 */
#include "spreadsheet/model/text_numbers.h"

#include "spreadsheet/model/digit_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace qv::spreadsheet {

namespace {

// Only narrows the view, so the result still points into the caller's text.
std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
  text = trimmed(text);
  // std::from_chars does not take a leading plus. A lone "+" becomes empty here and is refused by
  // the next check.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses values out of range, and text with a rest: "12x" converts but stops before the x.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Appends the digits from at, at most most of them, to the number; where
// they end.
[[gnu::always_inline]] inline const char* appendDigits(const char* at, const char* end, std::size_t most,
                                                       std::uint64_t& number) {
  for (;;) {
    // Runs are at most eight digits long, so nineteen digits are taken as 8, 8 and 3.
    const std::size_t wanted = std::min<std::size_t>(most, 8);
    std::uint64_t run;
    const std::size_t count = readLeadingDigits(at, end, wanted, run);
    // Moves the earlier digits left by the length of the run: 12 followed by the run 345 gives 12
    // * 1000 + 345 = 12345.
    number = number * PlainDigits::kWholePowersOfTen[count] + run;
    at += count;
    most -= count;
    // A run shorter than wanted means a non-digit or the end of the text was met.
    if (count < wanted || most == 0) return at;
  }
}

// Nine digits never overflow an int.
std::optional<int> plainInteger(std::string_view text) {
  std::optional<std::int64_t> value = parsePlainWhole(text, 9);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<double> plainDecimal(std::string_view text) {
  // PlainDigits::decimal() wants digits on both sides of a point, so "12" gives none here and is
  // left to the library's conversion.
  std::optional<PlainDigits> plain = readPlainDigits(text);
  return plain ? plain->decimal() : std::nullopt;
}

// The library's conversion, for the decimals the plain reading leaves.
std::optional<double> convertedDecimal(std::string_view text) {
  auto value = parseWhole<double>(text);
  // std::from_chars also reads "inf" and "nan", which are not finite numbers.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

// "1e-07" -> "1e-7", keeping the sign of the exponent.
std::string withShortExponent(std::string text) {
  auto e = text.find('e');
  if (e == std::string::npos) return text;
  // Skips the "e" and the sign that std::to_chars writes after it. The loop below stops before the
  // last digit, so an exponent keeps at least one.
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

}  // namespace

std::size_t readLeadingPlainDigits(std::string_view text, PlainDigits& plain) {
  // Nineteen nines are below 2^64, about 1.8e19, while twenty digits may not fit. Leading zeros
  // count towards the limit.
  constexpr std::size_t kMostDigits = 19;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const bool negative = begin != end && *begin == '-';
  const char* const wholeAt = negative ? begin + 1 : begin;
  std::uint64_t digits = 0;
  const char* at = appendDigits(wholeAt, end, kMostDigits, digits);
  const auto wholeDigits = static_cast<std::size_t>(at - wholeAt);
  // Saved before the fraction's digits are appended to the same word: "12.50" ends with whole 12
  // and digits 1250.
  const std::uint64_t whole = digits;
  const bool point = at != end && *at == '.';
  std::size_t fractionDigits = 0;
  if (point) {
    const char* const fractionAt = ++at;
    // The fraction gets what the whole part left of the nineteen, possibly nothing.
    at = appendDigits(at, end, kMostDigits - wholeDigits, digits);
    fractionDigits = static_cast<std::size_t>(at - fractionAt);
  }
  // Past nineteen digits the word could wrap.
  if (at != end && *at >= '0' && *at <= '9') return 0;
  // The last value tells whether the fraction is zero: for "12.00", 1200 equals 12 * 100. The
  // product cannot wrap, as it is at most digits.
  plain = {whole,
           digits,
           wholeDigits,
           fractionDigits,
           negative,
           point,
           digits == whole * PlainDigits::kWholePowersOfTen[fractionDigits]};
  return static_cast<std::size_t>(at - begin);
}

std::optional<PlainDigits> readPlainDigits(std::string_view text) {
  PlainDigits plain;
  // An empty text passes, since 0 equals its size, and yields no digits; wholeNumber() and
  // decimal() then refuse it, as they do a lone "-".
  if (readLeadingPlainDigits(text, plain) != text.size()) return std::nullopt;
  return plain;
}

std::optional<std::int64_t> parsePlainWhole(std::string_view text, std::size_t mostDigits) {
  std::optional<PlainDigits> plain = readPlainDigits(text);
  return plain ? plain->wholeNumber(mostDigits) : std::nullopt;
}

std::optional<int> parseInteger(std::string_view text) {
  // Text such as " 42 ", "+42" or the ten-digit "2147483647" fails the plain reading and is
  // settled by the general one, which checks the range.
  if (std::optional<int> plain = plainInteger(text)) return plain;
  return parseWhole<int>(text);
}

std::optional<double> parseDecimal(std::string_view text) {
  if (std::optional<double> plain = plainDecimal(text)) return plain;
  return convertedDecimal(text);
}

std::optional<double> parseDecimal(std::string_view text, const std::optional<PlainDigits>& plain) {
  // A plain reading that is given must come from this same text, since its value is returned
  // without looking at the text again.
  if (!plain) return parseDecimal(text);
  if (std::optional<double> value = plain->decimal()) return value;
  return convertedDecimal(text);
}

std::string formatDecimal(double value) {
  // Handled first because std::to_chars would write "nan" and "inf" instead.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  double magnitude = std::fabs(value);
  // Zero is named separately, as it lies below 1e-6 but is written in fixed form.
  bool fixed = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
  auto format = fixed ? std::chars_format::fixed : std::chars_format::scientific;
  // Without a precision argument std::to_chars writes the fewest digits that read back as the same
  // double.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
  std::string text(buffer, end);
  if (!fixed) return withShortExponent(text);
  // Fixed form writes 2 as "2"; the suffix makes it "2.0".
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace qv::spreadsheet
