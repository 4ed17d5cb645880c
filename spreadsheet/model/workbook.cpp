/*
 * Finds, adds and copies a workbook's sheets and hands out shared default formats. Sheets are read
 * late: sheetsByName reads every pending one, ensureWorksheet only the one it is asked for, and
 * both go through readPendingSheet, which needs the workbook's reader. findSheet and copySheet
 * read nothing, so they see a sheet that is still pending as it stands.
 */
#include "spreadsheet/model/workbook.h"

#include "spreadsheet/model/spreadsheet_exception.h"

#include <algorithm>
#include <stdexcept>

namespace qv::spreadsheet {

namespace {

// Takes the sheet out of the pending list before reading it, so that a
// sheet is never read twice, not even after a failure.
// The name is taken by value: callers may pass an entry of the pending list.
void readPendingSheet(Workbook& workbook, std::string name) {
  if (!workbook.pendingSheets.take(name)) return;
  if (!workbook.reader) throw std::logic_error("Pending sheet \"" + name + "\" without a sheet reader");
  workbook.reader->readSheetParts(workbook, name);
}

}  // namespace

Worksheet* Workbook::findSheet(const std::string& name) const {
  auto found = std::find_if(sheets.begin(), sheets.end(), [&](const auto& sheet) { return sheet->name() == name; });
  return found == sheets.end() ? nullptr : found->get();
}

std::shared_ptr<const CellFormat> Workbook::sharedDefaultFormat(const NumFormat& numberFormat) {
  if (m_lastNumberFormat && *m_lastNumberFormat == numberFormat) return m_lastFormat;
  // A first request inserts an empty pointer here and fills it below; if making the format throws,
  // the empty entry stays and the next request tries again.
  auto& format = m_formatsByNumberFormat[numberFormat];
  if (!format) {
    CellFormat made{.numberFormat = numberFormat};
    // The mark makes cellFormatOf give a cell its own copy instead of handing out this shared
    // object.
    made.fromStylesPart = true;
    format = std::make_shared<const CellFormat>(std::move(made));
  }
  m_lastNumberFormat = numberFormat;
  m_lastFormat = format;
  return format;
}

void Workbook::noteSheetOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

Worksheet& Workbook::copySheet(const Worksheet& source, const std::string& name) {
  // The copy is complete before the list changes, so the source may be the very sheet that is
  // replaced.
  auto copy = std::make_shared<Worksheet>(source, name);
  noteSheetOnce(mergeChangedSheets, name);
  noteSheetOnce(rightToLeftSheets, name);
  auto existing = std::find_if(sheets.begin(), sheets.end(), [&](const auto& sheet) { return sheet->name() == name; });
  if (existing != sheets.end()) {
    *existing = copy;
  } else {
    sheets.push_back(copy);
  }
  return *copy;
}

SheetList sheetsByName(Workbook& workbook) {
  while (!workbook.pendingSheets.empty()) readPendingSheet(workbook, workbook.pendingSheets.front());
  if (workbook.sheets.empty()) throw ExcelFormatException("Corrupted Excel file.");
  return workbook.sheets;
}

Worksheet& ensureWorksheet(Workbook& workbook, const std::string& name) {
  readPendingSheet(workbook, name);
  if (Worksheet* sheet = workbook.findSheet(name)) return *sheet;
  workbook.sheets.push_back(std::make_shared<Worksheet>(workbook, name));
  return *workbook.sheets.back();
}

}  // namespace qv::spreadsheet
