#include "spreadsheet/open/decode_spreadsheet.h"

#include "spreadsheet/cfb/compound_file.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/decode_xls_workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"

#include <cstdint>

namespace qv::spreadsheet {

namespace {

std::uint16_t u16At(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                << 8);
}

// Excel 2.x to 4.0 wrote a workbook or sheet as bare BIFF records, with no
// container: a BOF record of the BIFF2, BIFF3 or BIFF4 kind, of a BOF's
// length, first.
bool isOldBiffFile(std::string_view bytes) {
  if (bytes.size() < 8) return false;
  const std::uint16_t id = u16At(bytes, 0);
  const std::uint16_t length = u16At(bytes, 2);
  return (id == 0x0009 || id == 0x0209 || id == 0x0409) && length >= 4 && length <= 16;
}

}  // namespace

bool looksLikeSpreadsheet(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04") || isCompoundFile(bytes) || isOldBiffFile(bytes);
}

std::unique_ptr<Workbook> decodeSpreadsheet(std::string bytes) {
  if (isCompoundFile(bytes)) return decodeXlsWorkbook(bytes);
  if (isOldBiffFile(bytes))
    throw UnsupportedWorkbookException(UnsupportedWorkbookKind::excel4OrOlder,
                                       "Excel 4.0 and older workbooks (BIFF2 to BIFF4) are not supported. Re-save "
                                       "the file as .xlsx.");
  return decodeWorkbook(std::move(bytes));
}

}  // namespace qv::spreadsheet
