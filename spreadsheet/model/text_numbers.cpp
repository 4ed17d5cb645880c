#include "spreadsheet/model/text_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace qv::spreadsheet {

namespace {

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Appends the digits to the number; false at any other character.
bool appendDigits(std::string_view digits, std::uint64_t& number) {
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// Nine digits never overflow an int.
std::optional<int> plainInteger(std::string_view text) {
  std::optional<std::int64_t> value = parsePlainWhole(text, 9);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// A decimal written plainly (an optional minus, digits, a point, digits)
// whose digits make a whole number of at most 2^53 over a power of ten up
// to 10^22: both are doubles exactly, so their quotient, rounded once, is
// the double nearest the decimal, as the library's conversion gives. None
// for any other text.
std::optional<double> plainDecimal(std::string_view text) {
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == 0 || point == std::string_view::npos || point + 1 == text.size()) return std::nullopt;
  const std::size_t fractionDigits = text.size() - point - 1;
  // Nineteen digits fit the word; more are no exact whole number anyway.
  if (fractionDigits >= std::size(kExactPowersOfTen) || text.size() > 20) return std::nullopt;
  std::uint64_t digits = 0;
  if (!appendDigits(text.substr(0, point), digits) || !appendDigits(text.substr(point + 1), digits) ||
      digits > kExactLimit)
    return std::nullopt;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
  return negative ? -value : value;
}

// "1e-07" -> "1e-7", keeping the sign of the exponent.
std::string withShortExponent(std::string text) {
  auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

}  // namespace

std::optional<std::int64_t> parsePlainWhole(std::string_view text, std::size_t mostDigits) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  std::uint64_t digits = 0;
  if (text.empty() || text.size() > mostDigits || !appendDigits(text, digits)) return std::nullopt;
  const auto value = static_cast<std::int64_t>(digits);
  return negative ? -value : value;
}

std::optional<int> parseInteger(std::string_view text) {
  if (std::optional<int> plain = plainInteger(text)) return plain;
  return parseWhole<int>(text);
}

std::optional<double> parseDecimal(std::string_view text) {
  if (std::optional<double> plain = plainDecimal(text)) return plain;
  auto value = parseWhole<double>(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string formatDecimal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  double magnitude = std::fabs(value);
  bool fixed = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
  auto format = fixed ? std::chars_format::fixed : std::chars_format::scientific;
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
  std::string text(buffer, end);
  if (!fixed) return withShortExponent(text);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace qv::spreadsheet
