/*
 * Checks that cell references and whole numbers give the same outcome through two ways of reading
 * them, refusals included. outcomeOf turns a value or a NumberFormatError into one string, so a
 * single comparison covers both. References are compared between two library functions, while
 * whole numbers are compared with a model built here on std::from_chars.
 */
#include "spreadsheet/formula/a1_reference.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/serial_dates.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qv::spreadsheet {
namespace {

// Value can't be deduced from a lambda, so callers name it. Only NumberFormatError is turned into
// text; another exception escapes and fails the test.
template <typename Value>
std::string outcomeOf(const std::function<Value()>& read, const std::function<std::string(const Value&)>& describe) {
  try {
    return describe(read());
  } catch (const NumberFormatError& error) {
    return std::string("refused: ") + error.what();
  }
}

// References and whole numbers that take the one-pass readings answer as
// the general readings do, at the edges of those readings too.
TEST(PlainFormsTest, ReferencesAsTheGeneralReadingReadsThem) {
  auto describe = [](const CellIndex& index) { return std::to_string(index.row) + "," + std::to_string(index.column); };
  // Covers letter and digit counts around the limits, lower case, signs, blanks and '$'. The last
  // entry is a non-ASCII letter in UTF-8 followed by 1; its literal is split so that the hex
  // escape doesn't take in the digit.
  for (const char* text : {"A1",
                           "Z9",
                           "AA10",
                           "AZ26",
                           "XFD1048576",
                           "ZZZ9999999",
                           "ZZZ99999999",
                           "AAAA1",
                           "A01",
                           "a1",
                           "Ab3",
                           "A",
                           "1",
                           "",
                           "A1B",
                           "A-1",
                           "A+1",
                           "A 1",
                           "A1 ",
                           "$A$1",
                           "\xC3\x89"
                           "1"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(outcomeOf<CellIndex>([&] { return referenceIndexOf(text); }, describe),
              outcomeOf<CellIndex>([&] { return cellIndexOf(text); }, describe));
  }
}

// The general reading of a whole number: one '+' allowed, then what the
// library's conversion takes whole.
std::optional<std::int64_t> wholeNumberByTheLibrary(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // std::from_chars takes a leading '-' but no '+', so the '+' is stripped first. Without this
    // check "+-1" would then read as -1.
    if (text.starts_with('-')) return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conversion stops at the first character it can't use: "1a" yields 1 with end before the
  // 'a', and is refused because the text wasn't used up. 9223372036854775808 is one above the
  // largest value and is refused through error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TEST(PlainFormsTest, WholeNumbersAsTheGeneralReadingReadsThem) {
  // std::get throws when the content holds another kind, so a number read as anything but an
  // integer fails the test.
  auto describe = [](const CellContent& content) { return std::to_string(std::get<IntegerContent>(content).value); };
  // Eighteen digits fit in 64 bits whatever they are, nineteen may not, so the list has values on
  // both sides of that step and at both ends of the range.
  for (const char* text : {"0",
                           "-0",
                           "7",
                           "007",
                           "-12",
                           "+5",
                           "123456789012345678",
                           "-999999999999999999",
                           "1234567890123456789",
                           "9223372036854775807",
                           "-9223372036854775808",
                           "9223372036854775808",
                           "-",
                           "",
                           "1-",
                           "--1",
                           "+-1",
                           " 1",
                           "1 ",
                           "1a",
                           "0x1"}) {
    SCOPED_TRACE(text);
    const std::optional<std::int64_t> expected = wholeNumberByTheLibrary(text);
    EXPECT_EQ(parseWholeNumber(text), expected);
    EXPECT_EQ(outcomeOf<CellContent>([&] { return readNumericValue(text); }, describe),
              outcomeOf<CellContent>(
                  [&]() -> CellContent {
                    // The expected side replays the model's answer as a value or an exception, so
                    // the wording of a refusal is compared as well.
                    if (expected) return IntegerContent{*expected};
                    throw NumberFormatError("For input string: \"" + std::string(text) + "\"");
                  },
                  describe));
  }
}

}  // namespace
}  // namespace qv::spreadsheet
