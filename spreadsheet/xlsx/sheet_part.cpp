#include "spreadsheet/xlsx/sheet_part.h"

#include "spreadsheet/xlsx/xlsx_reader.h"

namespace qv::spreadsheet {

std::optional<SheetPart> sheetPartOf(XlsxReader& reader, const std::string& sheetName) {
  Worksheet* sheet = reader.findSheet(sheetName);
  auto path = reader.workbook.sheetPartPaths.find(sheetName);
  if (!sheet || path == reader.workbook.sheetPartPaths.end()) return std::nullopt;
  XmlDocument* document = reader.findPart(path->second);
  if (!document) return std::nullopt;
  return SheetPart{*sheet, path->second, document->document()};
}

}  // namespace qv::spreadsheet
