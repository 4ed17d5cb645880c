/*
 * Compares, hashes and prints cell contents. hashOf visits the variant and mixes the index of the
 * held kind with the fields that its equality compares, so equal contents hash alike; a field left
 * out of an equality must stay out of the hash too. The toString overloads build ISO-like text
 * from zero-padded numbers, and StyledText recurses through its runs for all three jobs.
 */
#include "spreadsheet/model/cell_content.h"

#include "spreadsheet/model/text_numbers.h"

#include <cstdio>
#include <functional>

namespace qv::spreadsheet {

namespace {

// width is a minimum: 5 at width 2 gives "05", while a longer number is printed whole.
std::string padded(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

std::string isoDate(int year, int month, int day) {
  return padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2);
}

// Order matters, so the same parts in another sequence usually give another hash; overflow wraps,
// as size_t is unsigned.
std::size_t combine(std::size_t seed, std::size_t value) { return seed * 31 + value; }

// The style is left out although equality compares it. Texts that differ only in style therefore
// collide, which is allowed, while hashing the style pointer would separate equal texts whose
// styles are distinct objects.
std::size_t hashText(const StyledText& text) {
  std::size_t seed = text.text ? std::hash<std::string>()(*text.text) : 0;
  if (text.runs)
    for (const StyledText& run : *text.runs) seed = combine(seed, hashText(run));
  return seed;
}

}  // namespace

bool StyledText::operator==(const StyledText& other) const {
  // Comparing the optionals keeps an absent text or run list different from an empty one; the runs
  // compare recursively.
  if (text != other.text || runs != other.runs) return false;
  // A shared style, or none on both sides, settles it without comparing fields. Otherwise both
  // must exist before they are dereferenced.
  if (style == other.style) return true;
  return style && other.style && *style == *other.style;
}

std::string StyledText::toString() const {
  std::string printed = text.value_or("");
  if (runs)
    for (const StyledText& run : *runs) printed += run.toString();
  return printed;
}

std::size_t hashOf(const CellContent& content) {
  std::size_t kind = content.index();
  return std::visit(
      [kind](const auto& value) -> std::size_t {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, TextContent>) {
          return combine(kind, hashText(value.value));
        } else if constexpr (std::is_same_v<T, IntegerContent>) {
          return combine(kind, std::hash<std::int64_t>()(value.value));
        } else if constexpr (std::is_same_v<T, DecimalContent>) {
          // 0.0 and -0.0 compare equal, so they must hash alike.
          return combine(kind, value.value == 0 ? 0 : std::hash<double>()(value.value));
        } else if constexpr (std::is_same_v<T, BooleanContent>) {
          return combine(kind, value.value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, DateContent>) {
          // Months up to 12 and days up to 31 fit below the factors 13 and 32, so distinct dates
          // get distinct numbers: 2024-03-05 gives (2024 * 13 + 3) * 32 + 5 = 842085.
          return combine(kind, static_cast<std::size_t>((value.year * 13 + value.month) * 32 + value.day));
        } else if constexpr (std::is_same_v<T, TimeContent>) {
          std::size_t seed = kind;
          for (int part : {value.hour, value.minute, value.second, value.millisecond, value.microsecond})
            seed = combine(seed, static_cast<std::size_t>(part));
          return seed;
        } else if constexpr (std::is_same_v<T, DateTimeContent>) {
          std::size_t seed = kind;
          for (int part : {value.year, value.month, value.day, value.hour, value.minute, value.second,
                           value.millisecond, value.microsecond})
            seed = combine(seed, static_cast<std::size_t>(part));
          return seed;
        } else if constexpr (std::is_same_v<T, FormulaContent>) {
          // The stored value stays out, since equality ignores it.
          return combine(kind, std::hash<std::string>()(value.formula));
        } else {
          return combine(kind, std::hash<std::string>()(value.error));
        }
      },
      content);
}

std::string toString(const TextContent& content) { return content.value.toString(); }

std::string toString(const IntegerContent& content) { return std::to_string(content.value); }

std::string toString(const DecimalContent& content) { return formatDecimal(content.value); }

std::string toString(const BooleanContent& content) { return content.value ? "true" : "false"; }

std::string toString(const DateContent& content) {
  return isoDate(content.year, content.month, content.day) + "T00:00:00.000Z";
}

// Milliseconds and microseconds are not printed, so times that differ only there look the same.
std::string toString(const TimeContent& content) {
  return padded(content.hour, 2) + ":" + padded(content.minute, 2) + ":" + padded(content.second, 2);
}

std::string toString(const DateTimeContent& content) {
  std::string printed = isoDate(content.year, content.month, content.day) + "T" + padded(content.hour, 2) + ":" +
                        padded(content.minute, 2) + ":" + padded(content.second, 2) + "." +
                        padded(content.millisecond, 3);
  // microsecond holds just the part below a millisecond, so its three digits follow directly: 6 ms
  // and 7 µs print as .006007.
  if (content.microsecond != 0) printed += padded(content.microsecond, 3);
  return printed + "Z";
}

}  // namespace qv::spreadsheet
