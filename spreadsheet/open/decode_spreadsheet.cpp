#include "spreadsheet/open/decode_spreadsheet.h"

#include "spreadsheet/cfb/compound_file.h"
#include "spreadsheet/xls/decode_xls_workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"

namespace qv::spreadsheet {

std::unique_ptr<Workbook> decodeSpreadsheet(std::string bytes) {
  if (isCompoundFile(bytes)) return decodeXlsWorkbook(bytes);
  return decodeWorkbook(std::move(bytes));
}

}  // namespace qv::spreadsheet
