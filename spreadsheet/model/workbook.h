#pragma once

#include "spreadsheet/model/cell_format.h"
#include "spreadsheet/model/cell_style_indexes.h"
#include "spreadsheet/model/num_format_registry.h"
#include "spreadsheet/model/pending_sheets.h"
#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/model/worksheet.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv::spreadsheet {

class Workbook;

// Reads the parts of one sheet that is still pending. Each file reader
// supplies one and keeps, for every pending sheet, what it needs to read it
// (the package, the sheet's element); the workbook owns it.
class SheetPartReader {
 public:
  virtual ~SheetPartReader() = default;
  virtual void readSheetParts(Workbook& workbook, const std::string& sheetName) = 0;
};

// The sheets in workbook order; the worksheets themselves are shared.
using SheetList = std::vector<std::shared_ptr<Worksheet>>;

// One per file. Worksheets point back at their workbook, so it is neither
// copied nor moved.
class Workbook {
 public:
  Workbook() = default;
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  std::vector<DefinedName> definedNames;
  std::optional<WorkbookProtection> protection;
  // Package path of each sheet's part, by sheet name.
  std::unordered_map<std::string, std::string> sheetPartPaths;
  // Style index of every cell whose style is above 0, by sheet name.
  std::unordered_map<std::string, CellStyleIndexes> cellStyleIndexes;
  SheetList sheets;
  // Names of the sheets whose parts are not read yet, in workbook order.
  PendingSheets pendingSheets;
  // The styles part's cell formats by style index; each is shared.
  std::vector<std::shared_ptr<const CellFormat>> cellFormats;
  std::vector<std::string> fillForegroundColors;
  std::vector<std::string> fillPatternNames;
  std::vector<std::optional<std::string>> fillBackgroundColors;
  std::vector<std::optional<GradientFill>> gradientFills;
  std::vector<CellFormat> differentialFormats;
  std::vector<std::string> mergeChangedSheets;
  std::vector<std::string> rightToLeftSheets;
  std::vector<CellFont> distinctFonts;
  std::vector<int> cellFormatNumFmtIds;
  NumFormatRegistry numberFormats;
  std::vector<BorderSet> borderSets;
  // lt1, dk1, lt2, dk2, accent1-6, hlink, folHlink; empty until the theme is read.
  std::vector<std::optional<std::string>> themeColors;
  std::vector<std::optional<std::string>> indexedColorOverrides;
  std::string stylesTarget;
  std::string sharedStringsTarget;
  std::optional<std::string> defaultSheet;
  std::unique_ptr<SheetPartReader> reader;
  // The shared strings (and formulas) that compactly stored cells refer
  // to; owned by the reader, or by ownSharedTexts for a reader that is
  // not kept.
  const SharedTextSource* sharedTexts = nullptr;
  std::unique_ptr<const SharedTextSource> ownSharedTexts;

  // The sheet of that name, or nullptr.
  Worksheet* findSheet(const std::string& name) const;
  // One shared default format per number format, made on first use; a
  // repeated request for the same number format skips the map lookup.
  std::shared_ptr<const CellFormat> sharedDefaultFormat(const NumFormat& numberFormat);
  // Adds the name to the list unless it is there already.
  static void noteSheetOnce(std::vector<std::string>& names, const std::string& name);
  // A copy of the source sheet's contents under the name, replacing a
  // sheet of that name in place or appended; see Worksheet's copy form.
  Worksheet& copySheet(const Worksheet& source, const std::string& name);

 private:
  std::unordered_map<NumFormat, std::shared_ptr<const CellFormat>> m_formatsByNumberFormat;
  std::optional<NumFormat> m_lastNumberFormat;
  std::shared_ptr<const CellFormat> m_lastFormat;
};

// The sheets in workbook order, after reading every pending sheet. Throws
// ExcelFormatException "Corrupted Excel file." when there are no sheets.
// A failure while reading a sheet propagates; that sheet is no longer
// pending, the later ones stay pending.
SheetList sheetsByName(Workbook& workbook);

// Reads the sheet first when it is pending, then adds an empty sheet of
// that name at the end when there is none; returns the sheet.
Worksheet& ensureWorksheet(Workbook& workbook, const std::string& name);

}  // namespace qv::spreadsheet
