// File bytes go through decodeWorkbook and every sheet is read. The
// engine's own errors (SpreadsheetException) and the argument and
// number-format errors its readers raise for bad values
// (std::invalid_argument and NumberFormatError) are expected answers;
// anything else escaping, a crash, a hang or undefined behaviour is a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::spreadsheet;
  try {
    auto workbook = decodeWorkbook(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& sheet : sheetsByName(*workbook)) {
      if (static_cast<std::size_t>(sheet->rowCount()) * static_cast<std::size_t>(sheet->columnCount()) <=
          maxSheetRowsEntries)
        sheetRows(*sheet);
    }
    // Rich runs are styled only when asked for; ask for each.
    XlsxReader& reader = xlsxReaderOf(*workbook);
    for (std::size_t i = 0; i < reader.sharedStrings.size(); ++i) toStyledText(reader.sharedStrings[i]);
  } catch (const SpreadsheetException&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
