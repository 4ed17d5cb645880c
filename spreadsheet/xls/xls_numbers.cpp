/*
 * Converts .xls cell numbers and error codes to doubles and text, in functions that keep no state
 * and don't call one another.
 */
#include "spreadsheet/xls/xls_numbers.h"

#include "spreadsheet/model/text_numbers.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace qv::spreadsheet {

std::string numberText(double value) {
  // NaN differs from itself and the infinities fail the bound, so neither reaches the integer
  // cast, which drops the sign of -0.0.
  if (value == std::trunc(value) && (value == 0 || std::fabs(value) < 9e15)) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr;
    return std::string(digits, end);
  }
  std::string text = formatDecimal(value);
  if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

double decodeRk(std::uint32_t rk) {
  double value;
  if (rk & 0x02) {
    // The signed shift drops both flag bits but keeps the sign: 0xFFFFFFFE is -2 and gives -1.
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    value = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
  }
  return (rk & 0x01) ? value / 100 : value;
}

std::string_view errorText(std::uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
  }
}

}  // namespace qv::spreadsheet
