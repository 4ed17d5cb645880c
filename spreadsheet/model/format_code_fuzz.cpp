// Number format codes and colour texts come straight from files. A rejected
// condition number or non-hex tint digits are expected answers; anything else
// escaping (or a crash, undefined behaviour) is a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "spreadsheet/model/format_code.h"
#include "spreadsheet/model/sheet_color.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::spreadsheet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  isDateTimeCode(text);
  classifyFormatCode(text);
  try {
    hasTextSection(text);
  } catch (const std::invalid_argument&) {
  }
  normalizeColorForFormat(colorFromHex(text));
  normalizeArgbHex(text);
  const double tint = size > 0 ? (static_cast<int>(data[0]) - 128) / 128.0 : 0.5;
  try {
    applyTint(text, tint);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
