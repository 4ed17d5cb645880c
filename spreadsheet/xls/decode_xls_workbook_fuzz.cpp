// Bytes that begin with the compound file signature go through the whole
// .xls path; any other bytes are taken as a Workbook stream of BIFF8
// records, so that the record readers are reached without a container
// around them. Every sheet is expanded. The engine's own errors
// (SpreadsheetException) and the argument and number-format errors its
// readers raise for bad values (std::invalid_argument and
// NumberFormatError) are expected answers; anything else escaping, a
// crash, a hang or undefined behaviour is a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "spreadsheet/cfb/compound_file.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xls/blank_workbook.h"
#include "spreadsheet/xls/decode_xls_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::spreadsheet;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    std::unique_ptr<Workbook> workbook;
    if (isCompoundFile(bytes)) {
      workbook = decodeXlsWorkbook(bytes);
    } else {
      workbook = newBlankWorkbook();
      XlsReader reader(bytes, *workbook);
      readXlsSheets(reader);
    }
    for (const auto& sheet : sheetsByName(*workbook)) {
      if (static_cast<std::size_t>(sheet->rowCount()) * static_cast<std::size_t>(sheet->columnCount()) <=
          maxSheetRowsEntries)
        sheetRows(*sheet);
    }
  } catch (const SpreadsheetException&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
