/*
 * Upper-cases ASCII letters and reads decimal digits without consulting the locale.
 */
#include "spreadsheet/formula/ascii_text.h"

namespace qv::spreadsheet {

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::optional<std::int64_t> parseDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    // The digit test comes first, so a sign or letter never reaches the arithmetic; overflow also
    // gives none.
    if (!isAsciiDigit(c) || __builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, c - '0', &value)) {
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace qv::spreadsheet
