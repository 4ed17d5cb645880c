#include "spreadsheet/xls/decode_xls_workbook.h"

#include "spreadsheet/cfb/compound_file.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_records.h"
#include "spreadsheet/xls/blank_workbook.h"
#include "spreadsheet/xls/sheet_swap.h"
#include "spreadsheet/xls/workbook_globals.h"
#include "spreadsheet/xls/xls_sheet.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace qv::spreadsheet {

namespace {

constexpr std::uint8_t kWorksheetType = 0;

// The model never lets its last sheet go, so the blank sheet makes way
// through a placeholder whose name no worksheet of the file has.
std::string placeholderName(const std::vector<const BoundSheetEntry*>& worksheets) {
  std::unordered_set<std::string_view> taken;
  for (const BoundSheetEntry* entry : worksheets) taken.insert(entry->name);
  std::string name = "__xls_import__";
  while (taken.contains(name)) name = "_" + name;
  return name;
}

}  // namespace

void readXlsSheets(XlsReader& reader) {
  BiffCursor cursor{reader.stream, 0};
  std::vector<BoundSheetEntry> entries = readGlobals(reader, cursor);
  for (const BoundSheetEntry& entry : entries) reader.formulaContext.sheetNames.push_back(entry.name);

  std::vector<const BoundSheetEntry*> worksheets;
  for (const BoundSheetEntry& entry : entries)
    if (entry.sheetType == kWorksheetType) worksheets.push_back(&entry);
  if (worksheets.empty()) failXls("The .xls file contains no worksheets.");

  Workbook& workbook = reader.workbook;
  std::string placeholder = placeholderName(worksheets);
  renameSheet(workbook, workbook.sheets.front()->name(), placeholder);
  // Entries of one name share a worksheet. Looked up here rather than in
  // the workbook's list, so that many sheets cost no quadratic time; only
  // the placeholder is there before.
  std::unordered_map<std::string, Worksheet*> byName;
  for (const BoundSheetEntry* entry : worksheets) {
    Worksheet*& sheet = byName[entry->name];
    if (!sheet) sheet = workbook.sheets.emplace_back(std::make_shared<Worksheet>(workbook, entry->name)).get();
    readSheet(reader, *sheet, entry->streamOffset);
  }
  deleteSheet(workbook, placeholder);

  auto visible = std::find_if(worksheets.begin(), worksheets.end(),
                              [](const BoundSheetEntry* entry) { return entry->visibility == 0; });
  setDefaultSheet(workbook, (visible == worksheets.end() ? worksheets.front() : *visible)->name);
}

std::unique_ptr<Workbook> decodeXlsWorkbook(std::string_view bytes) {
  CompoundFile file = openCompoundFile(bytes);
  std::optional<CompoundStream> stream = readCompoundStream(file, "Workbook");
  if (!stream) stream = readCompoundStream(file, "Book");
  if (!stream) {
    // An .xlsx package saved with a password is an encrypted copy of the
    // package in a compound file.
    if (readCompoundStream(file, "EncryptedPackage"))
      throw UnsupportedWorkbookException(UnsupportedWorkbookKind::passwordProtected,
                                         "Password-protected workbooks are not supported.");
    throw ExcelArchiveException("Not an Excel file: the OLE2 container has no Workbook stream.");
  }

  std::unique_ptr<Workbook> workbook = newBlankWorkbook();
  XlsReader reader(stream->pieces(), *workbook);
  readXlsSheets(reader);
  return workbook;
}

}  // namespace qv::spreadsheet
