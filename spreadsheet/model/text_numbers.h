#pragma once

#include <array>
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
// A number written plainly, read in one pass ahead of a general
// conversion: an optional minus, digits, then optionally a point and
// digits; nineteen digits at most in all, too few to overflow the word.
struct PlainDigits {
  // The digits before the point, and all of them, as whole numbers.
  std::uint64_t whole = 0, digits = 0;
  std::size_t wholeDigits = 0, fractionDigits = 0;
  bool negative = false, point = false, fractionIsZero = true;

  // The powers of ten a word holds.
  static constexpr std::array<std::uint64_t, 20> kWholePowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
  }();

  // A number of one to nineteen digits, no minus and no point.
  static PlainDigits ofWhole(std::uint64_t value, std::size_t count) { return {value, value, count}; }
  // whole.fraction, one to eight digits a side, no minus.
  static PlainDigits ofDecimal(std::uint64_t whole, std::size_t wholeDigits, std::uint64_t fraction,
                               std::size_t fractionDigits) {
    return {
        whole,        whole * kWholePowersOfTen[fractionDigits] + fraction, wholeDigits, fractionDigits, false, true,
        fraction == 0};
  }

  // The digits before the point when there are one to mostDigits of them
  // (at most 18), signed; else none.
  std::optional<std::int64_t> wholePart(std::size_t mostDigits) const {
    if (wholeDigits == 0 || wholeDigits > mostDigits) return std::nullopt;
    const auto value = static_cast<std::int64_t>(whole);
    return negative ? -value : value;
  }
  // The same for a number without a point.
  std::optional<std::int64_t> wholeNumber(std::size_t mostDigits) const {
    if (point) return std::nullopt;
    return wholePart(mostDigits);
  }
  // The decimal when it has digits on both sides of its point and they
  // make a whole number of at most 2^53: the double nearest it, as the
  // library's conversion gives; else none. Inline: asked of most decimal
  // cells.
  std::optional<double> decimal() const {
    // Both the digits and the power of ten are doubles exactly, so their
    // quotient, rounded once, is the double nearest the decimal.
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    if (!point || wholeDigits == 0 || fractionDigits == 0 || digits > kExactLimit) return std::nullopt;
    const double value = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
    return negative ? -value : value;
  }

 private:
  static constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};
// Reads the longest start of the text of that form into plain: the
// characters it takes, 0 too when the number there has more digits.
std::size_t readLeadingPlainDigits(std::string_view text, PlainDigits& plain);
// The whole text so read; none for any other text, blanks included.
std::optional<PlainDigits> readPlainDigits(std::string_view text);
// parseDecimal for a text whose readPlainDigits is given.
std::optional<double> parseDecimal(std::string_view text, const std::optional<PlainDigits>& plain);
// An optional minus and one to mostDigits digits (at most 18); none for any
// other text.
std::optional<std::int64_t> parsePlainWhole(std::string_view text, std::size_t mostDigits);
// The shortest text that reads back as the same number; a whole number
// keeps one decimal place ("2.0"); exponent form below 1e-6 and from 1e21.
std::string formatDecimal(double value);

}  // namespace qv::spreadsheet
