#include "features/import/pipeline/workbook_to_csv.h"

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "features/import/csv/csv_writer.h"
#include "features/import/pipeline/cell_text.h"
#include "features/import/pipeline/import_file_error.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/open/decode_spreadsheet.h"

namespace qv::importing {

namespace {

using spreadsheet::SheetCell;
using spreadsheet::Worksheet;

// Rows are padded to one width only while that stays within this many
// fields; past it (text far out in one row, many rows) each row ends at its
// own last text, which reads back as the same rows.
constexpr std::size_t kMaxPaddedFields = 10'000'000;

// The non-empty cell texts of a sheet by row and column, gathered from the
// stored cells alone: a styled cell far out costs nothing.
struct SheetTexts {
  std::map<int, std::map<int, std::string>> rows;
  int width = 0;  // one past the last column holding text
};

SheetTexts textsOf(const Worksheet& sheet) {
  SheetTexts texts;
  sheet.visitCells([&texts](const SheetCell& cell) {
    std::string text = cellText(&cell);
    if (text.empty()) return;
    texts.rows[cell.row][cell.column] = std::move(text);
    if (cell.column + 1 > texts.width) texts.width = cell.column + 1;
  });
  return texts;
}

std::vector<std::string> lineOf(const std::map<int, std::string>* cells, std::size_t width) {
  std::vector<std::string> line(width);
  if (!cells) return line;
  if (width == 0) line.resize(static_cast<std::size_t>(cells->rbegin()->first) + 1);
  for (const auto& [column, text] : *cells) line[static_cast<std::size_t>(column)] = text;
  return line;
}

std::string csvOf(const SheetTexts& texts) {
  const auto lastRow = static_cast<std::size_t>(texts.rows.rbegin()->first) + 1;
  const auto width = static_cast<std::size_t>(texts.width);
  const std::size_t padTo = lastRow * width <= kMaxPaddedFields ? width : 0;
  std::vector<std::vector<std::string>> lines;
  lines.reserve(lastRow);
  for (std::size_t row = 0; row < lastRow; ++row) {
    const auto found = texts.rows.find(static_cast<int>(row));
    lines.push_back(lineOf(found == texts.rows.end() ? nullptr : &found->second, padTo));
  }
  std::vector<std::string> header = std::move(lines.front());
  lines.erase(lines.begin());
  return writeCsv(header, lines);
}

ImportFileErrorCode unsupportedCode(spreadsheet::UnsupportedWorkbookKind kind) {
  switch (kind) {
    case spreadsheet::UnsupportedWorkbookKind::excel4OrOlder: return ImportFileErrorCode::oldWorkbook;
    case spreadsheet::UnsupportedWorkbookKind::excel95: return ImportFileErrorCode::excel95Workbook;
    case spreadsheet::UnsupportedWorkbookKind::passwordProtected: return ImportFileErrorCode::protectedWorkbook;
  }
  return ImportFileErrorCode::unreadableWorkbook;
}

}  // namespace

std::string workbookToCsv(std::string bytes) {
  std::unique_ptr<spreadsheet::Workbook> workbook;
  try {
    workbook = spreadsheet::decodeSpreadsheet(std::move(bytes));
  } catch (const spreadsheet::UnsupportedWorkbookException& error) {
    throw ImportFileError(unsupportedCode(error.kind()), error.what());
  } catch (const std::exception& error) {
    throw ImportFileError(ImportFileErrorCode::unreadableWorkbook, error.what());
  }
  // The sheets are read here, so a damaged sheet fails here too.
  try {
    for (const std::shared_ptr<Worksheet>& sheet : spreadsheet::sheetsByName(*workbook)) {
      const SheetTexts texts = textsOf(*sheet);
      if (!texts.rows.empty()) return csvOf(texts);
    }
  } catch (const std::exception& error) {
    throw ImportFileError(ImportFileErrorCode::unreadableWorkbook, error.what());
  }
  throw ImportFileError(ImportFileErrorCode::emptyWorkbook);
}

}  // namespace qv::importing
