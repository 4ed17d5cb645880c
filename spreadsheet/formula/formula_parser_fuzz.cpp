// Formula text from a file goes through the parser, the printer and the
// reference mover. The engine's own errors are expected answers to bad text;
// anything else escaping (or a crash, a leak, undefined behaviour) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "spreadsheet/formula/formula_parser.h"
#include "spreadsheet/formula/formula_printer.h"
#include "spreadsheet/formula/formula_shift.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/spreadsheet_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::spreadsheet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    printFormula(*parseFormula(text));
  } catch (const SpreadsheetException&) {
  } catch (const NumberFormatError&) {
  }
  // Distances from the first bytes reach both small and extreme moves.
  const auto rows = size > 0 ? static_cast<std::int8_t>(data[0]) : 0;
  const auto columns = size > 1 ? static_cast<std::int8_t>(data[1]) : 0;
  shiftFormula(text, rows, columns);
  shiftFormula(text, INT64_MAX, INT64_MIN);
  return 0;
}
