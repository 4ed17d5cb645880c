// Any bytes through the engine's one entry, as an import hands them over:
// the choice of reader by content (a compound file, an Excel 4.0 or older
// workbook, anything else as a package), then every sheet read. The
// engine's own errors (SpreadsheetException, the refusal of a kind of
// workbook it does not read among them) and the argument and number-format
// errors its readers raise for bad values are expected answers; anything
// else escaping, a crash, a hang or undefined behaviour is a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/open/decode_spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::spreadsheet;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    std::unique_ptr<Workbook> workbook = decodeSpreadsheet(std::move(bytes));
    for (const auto& sheet : sheetsByName(*workbook)) sheet->visitCells([](const SheetCell&) {});
  } catch (const SpreadsheetException&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
