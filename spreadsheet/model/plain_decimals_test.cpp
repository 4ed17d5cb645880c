#include "spreadsheet/model/text_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace qv::spreadsheet {
namespace {

// The general reading of a decimal: the library's conversion of the whole
// text, blanks and one '+' aside, finite values only.
std::optional<std::uint64_t> bitsByTheLibrary(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return std::bit_cast<std::uint64_t>(value);
}

std::optional<std::uint64_t> bitsOf(std::optional<double> value) {
  if (!value) return std::nullopt;
  return std::bit_cast<std::uint64_t>(*value);
}

// Plain decimals, read in one step where their digits allow it, give the
// very same double as the library's conversion: at the edges of that step
// and over many decimals of every length.
TEST(PlainDecimalsTest, SameDoubleAsTheLibrarysConversion) {
  for (const char* text : {"0.1",
                           "-0.0",
                           "0.0",
                           "370.37",
                           "372.21999999999997",
                           "9007199254740992.0",
                           "9007199254740993.0",
                           "900719925474099.3",
                           "0.0000000000000000000001",
                           "0.00000000000000000000001",
                           "1.0000000000000000000001",
                           "12345678901234567890.5",
                           "5.",
                           ".5",
                           "-.5",
                           "+1.5",
                           " 1.5",
                           "1.5 ",
                           "1.2.3",
                           "1,5",
                           "1.5e3",
                           "-",
                           ".",
                           "",
                           "0x1.8",
                           "1.5\xC2\xA0"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(bitsOf(parseDecimal(text)), bitsByTheLibrary(text));
  }
  std::mt19937_64 random(20240301);
  for (int i = 0; i < 200000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    // Half of them short enough for the one step.
    const int whole = static_cast<int>(random() % 17);
    const int fraction = 1 + static_cast<int>(random() % (i % 2 ? 22 : std::max(1, 16 - whole)));
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    if (whole == 0) text += '0';
    text += '.';
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
    ASSERT_EQ(bitsOf(parseDecimal(text)), bitsByTheLibrary(text)) << text;
  }
}

// The general reading of an int: the library's conversion of the whole
// text, blanks and one '+' aside.
std::optional<int> intByTheLibrary(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TEST(PlainDecimalsTest, IntegersAsTheLibrarysConversionReadsThem) {
  for (const char* text : {"0",         "-0",         "7",          "007",         "-12",        "+5",         "+-5",
                           "999999999", "-999999999", "2147483647", "-2147483648", "2147483648", "0000000001", "-",
                           "",          "1-",         " 3",         "3 ",          "1.0",        "1e3",        "x"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseInteger(text), intByTheLibrary(text));
  }
}

}  // namespace
}  // namespace qv::spreadsheet
