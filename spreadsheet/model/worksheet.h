#pragma once

#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/cell_format.h"
#include "spreadsheet/model/compact_cells.h"
#include "spreadsheet/model/lazy_fields.h"
#include "spreadsheet/model/merged_refs.h"
#include "spreadsheet/model/sheet_color.h"
#include "spreadsheet/model/sheet_drawing.h"
#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/model/sheet_settings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv::spreadsheet {

class Workbook;

// A cell can exist without content (one that only carries a style). The
// format is usually shared with many cells; see cellFormatOf.
struct SheetCell {
  std::shared_ptr<const CellFormat> format;
  std::optional<CellContent> content;
  int row = 0;
  int column = 0;

  // Row, column, format (by value) and content.
  bool operator==(const SheetCell& other) const;
};

// The cell's format; a shared format is first replaced by the cell's own
// copy (fontScheme Unset, not shared), which later calls return.
std::shared_ptr<const CellFormat> cellFormatOf(SheetCell& cell);

// The cells of one row, sorted by column.
struct SheetRow {
  int index = 0;
  std::vector<SheetCell> cells;
};

class Worksheet {
 public:
  Worksheet(Workbook& workbook, std::string name);
  // Another sheet's cells (new cells, same content and format), merged
  // ranges and references, direction, widths, heights and header/footer
  // marker under a new name; every other collection starts empty.
  Worksheet(const Worksheet& source, std::string name);
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  Workbook& workbook() const { return *m_workbook; }
  const std::string& name() const { return m_name; }

  // Sparse access: only the rows that hold cells, in row order. Cells
  // arrive mostly in order, so appending at the end costs no search.
  // The readers store cells compactly (storeInOrder); the first call of
  // rows, findCell or cellAt makes the SheetCell objects of every cell.
  const std::vector<SheetRow>& rows() const {
    materialize();
    return m_rows;
  }
  const SheetCell* findCell(int row, int column) const;
  SheetCell* findCell(int row, int column);
  // The cell at (row, column), created empty when missing; raises the
  // counts to cover it. Throws std::invalid_argument for a negative index.
  // The reference stays valid until the next cell is created or removed.
  SheetCell& cellAt(int row, int column);
  // The same; when the cell begins a row, that row's list gets room for
  // newRowCapacity cells, so that filling it costs no reallocation. A row
  // begun at the end gives back the room the row before it left mostly
  // unused, so that a wrong guess costs at most one row's worth.
  SheetCell& cellAt(int row, int column, std::size_t newRowCapacity);
  // Stores the cell compactly when it comes after every cell stored so far
  // and no SheetCell objects have been made yet; raises the counts. False,
  // storing nothing, otherwise: the caller then goes through cellAt.
  bool storeInOrder(int row, int column, const std::optional<CellContent>& content,
                    const std::shared_ptr<const CellFormat>& format) {
    if (!m_rows.empty() || !m_compact.append(row, column, content, format)) return false;
    raiseCounts(row, column);
    return true;
  }
  // The same for an IntegerContent or DecimalContent; inline, as the
  // readers store most cells so.
  [[gnu::always_inline]] bool storeNumberInOrder(int row, int column, const CellContent& number,
                                                 const std::shared_ptr<const CellFormat>& format) {
    if (!m_rows.empty() || !m_compact.appendNumber(row, column, number, format)) return false;
    raiseCounts(row, column);
    return true;
  }
  // The same for the text of the workbook's shared string at the position.
  [[gnu::always_inline]] bool storeSharedTextInOrder(int row, int column, std::uint32_t position,
                                                     const std::shared_ptr<const CellFormat>& format) {
    if (!m_rows.empty() || !hasSharedTexts() || !m_compact.appendSharedText(row, column, position, format))
      return false;
    raiseCounts(row, column);
    return true;
  }
  // The same for a formula cell whose formula is a shared formula of the
  // workbook's shared texts (CompactCellStore::appendSharedFormula).
  bool storeSharedFormulaInOrder(int row, int column, std::uint32_t formula, const std::optional<std::string>& value,
                                 const std::shared_ptr<const CellFormat>& format) {
    if (!m_rows.empty() || !hasSharedTexts() || !m_compact.appendSharedFormula(row, column, formula, value, format))
      return false;
    raiseCounts(row, column);
    return true;
  }
  // Sets the content and format of the cell stored compactly at the
  // position. False, changing nothing, when no cell is stored so there:
  // the caller then goes through cellAt.
  bool replaceStored(int row, int column, const std::optional<CellContent>& content,
                     const std::shared_ptr<const CellFormat>& format);
  // The format of the cell at the position as cellFormatOf gives it (a
  // shared one first replaced by the cell's own copy), without making
  // SheetCell objects; nullptr when no cell or no format is there.
  std::shared_ptr<const CellFormat> cellFormatAt(int row, int column);
  // One pass over the cells: each is kept, emptied of its content (its
  // format kept) or removed, as decide says for its row, column and
  // whether it has a format. The counts stay as they were.
  template <typename Decide>
  void clearCellsWhere(Decide&& decide) {
    if (!m_compact.empty()) return m_compact.clearCellsWhere(decide);
    clearRowCellsWhere(decide);
  }
  // Every cell in row and column order; a compactly stored cell is made
  // for the call and not kept.
  void visitCells(const std::function<void(const SheetCell&)>& visit) const;

  bool hasCells() const { return !m_rows.empty() || !m_compact.empty(); }
  // Whether the SheetCell objects are made (no cell is stored compactly
  // from then on); asks nothing of the store.
  bool holdsCellObjects() const { return !m_rows.empty(); }
  std::size_t cellCount() const;
  void clearCells();

  // One past the highest row and column index that holds a cell.
  int rowCount() const { return m_rowCount; }
  int columnCount() const { return m_columnCount; }
  void recomputeSize();

  // Most sheets leave most of these empty: each empty collection and each
  // absent record costs one pointer (lazy_fields.h).
  bool rightToLeft = false;
  LazyCollection<std::map<int, double>> columnWidths;
  LazyCollection<std::map<int, double>> rowHeights;
  // Merged range texts ("A1:B2"), each numbered in the order first seen.
  MergedRefs mergedRefs;
  int mergedRefCounter = 0;
  LazyCollection<std::vector<MergedRange>> mergedRanges;
  std::optional<HeaderFooter> headerFooter;
  LazyCollection<std::map<std::string, Hyperlink>> hyperlinks;
  LazyCollection<std::vector<SheetRelationship>> relationships;
  LazyCollection<std::map<std::string, DataValidation>> dataValidations;
  LazyCollection<std::vector<ConditionalFormat>> conditionalFormats;
  LazyCollection<std::vector<SparklineGroup>> sparklineGroups;
  LazyCollection<std::vector<SheetImage>> images;
  LazyCollection<std::vector<Chart>> charts;
  LazyCollection<std::vector<PivotTable>> pivotTables;
  LazyCollection<std::set<int>> rowBreaks;
  LazyCollection<std::set<int>> columnBreaks;
  LazyCollection<std::map<int, int>> rowOutlineLevels;
  LazyCollection<std::set<int>> hiddenRows;
  LazyCollection<std::set<int>> collapsedRows;
  LazyCollection<std::map<int, int>> columnOutlineLevels;
  LazyCollection<std::set<int>> hiddenColumns;
  LazyCollection<std::set<int>> collapsedColumns;
  OutlineSettings outlineSettings;
  LazyCollection<std::map<std::string, Comment>> comments;
  LazyCollection<std::vector<ExcelTable>> tables;
  LazyOptional<SheetView> sheetView;
  LazyOptional<AutoFilter> autoFilter;
  LazyOptional<SheetProtection> protection;
  LazyOptional<SheetColor> tabColor;
  LazyOptional<PageSetup> pageSetup;

 private:
  Workbook* m_workbook;
  std::string m_name;
  void materialize() const {
    if (!m_compact.empty()) makeCells();
  }
  void makeCells() const;
  void clearRowCellsWhere(const std::function<CellClearing(int row, int column, bool hasFormat)>& decide);
  bool hasSharedTexts() const;
  void raiseCounts(int row, int column) {
    m_rowCount = std::max(m_rowCount, row + 1);
    m_columnCount = std::max(m_columnCount, column + 1);
  }

  // Made from m_compact on first access; only one of the two holds cells.
  mutable std::vector<SheetRow> m_rows;
  mutable CompactCellStore m_compact;
  int m_rowCount = 0;
  int m_columnCount = 0;
};

// sheetRows refuses to build a rectangle of more entries than this.
inline constexpr std::size_t maxSheetRowsEntries = 10'000'000;

// The sheet as rowCount rows of columnCount entries, nullptr where no cell
// is stored. The pointers stay valid while the sheet's cells are unchanged.
// Throws ExcelFormatException when the rectangle would exceed
// maxSheetRowsEntries (one styled cell far out must not exhaust memory);
// use Worksheet::rows() to walk such a sheet.
std::vector<std::vector<const SheetCell*>> sheetRows(const Worksheet& sheet);

}  // namespace qv::spreadsheet
