/*
 * Holds data with almost no behaviour: the records own their strings and lists, and compare member
 * by member. Optional members keep "absent" apart from "empty", and the two compare unequal. Lists
 * compare in order, so the same entries in another order make a different record. The printed
 * forms show only some members, so records that print alike may still differ.
 */
#pragma once

#include "spreadsheet/model/engine_enums.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The plain value records that hang off a worksheet or workbook.
namespace qv::spreadsheet {

// Both parts are 0-based: row 0, column 0 is printed as A1.
struct CellIndex {
  int row = 0;
  int column = 0;
  bool operator==(const CellIndex&) const = default;
};

// Bounds as written in the file, inclusive.
struct MergedRange {
  int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
  bool operator==(const MergedRange&) const = default;
  // Both ends count, so a default range contains just row 0, column 0. Bounds in reverse order
  // contain nothing, as they are not swapped here.
  bool contains(int row, int column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  // Covers the same four bounds that equality compares, so equal ranges hash alike.
  std::size_t hash() const;
};

struct Hyperlink {
  // Nothing here requires a target or forbids both; when both are set, printing shows the url
  // alone.
  std::optional<std::string> url, location, display, tooltip;
  bool operator==(const Hyperlink&) const = default;
  std::string toString() const;
};

// Marks a sheet part that has a header/footer element.
struct HeaderFooter {
  // With no members, any two are equal; the information lies in whether the record is present.
  bool operator==(const HeaderFooter&) const = default;
};

struct SheetRelationship {
  std::string id, type, target;
  std::optional<std::string> targetMode;
  bool operator==(const SheetRelationship&) const = default;
};

struct DefinedName {
  std::string name, formula;
  // When set, it is printed after the name, as in "name@0"; zero is a value like any other and
  // does not mean absent.
  std::optional<int> localSheetId;
  std::optional<std::string> comment;
  bool hidden = false;
  bool operator==(const DefinedName&) const = default;
  std::string toString() const;
};

struct WorkbookProtection {
  bool lockStructure = false, lockWindows = false;
  bool operator==(const WorkbookProtection&) const = default;
};

struct PageMargins {
  double left = 0, right = 0, top = 0, bottom = 0, header = 0, footer = 0;
  bool operator==(const PageMargins&) const = default;
  std::string toString() const;
};

struct OutlineSettings {
  bool summaryBelow = true, summaryRight = true, showOutlineSymbols = true;
  bool operator==(const OutlineSettings&) const = default;
  std::string toString() const;
};

struct Comment {
  std::string text;
  std::optional<std::string> author;
  bool operator==(const Comment&) const = default;
  // The text is cut to 30 characters followed by "..." when longer.
  std::string toString() const;
};

struct TableTotal {
  TableTotalFunction function = TableTotalFunction::none;
  std::optional<std::string> label;
  bool operator==(const TableTotal&) const = default;
};

struct ExcelTable {
  std::string name;
  // Two corner cells, printed as a range such as A1:D10.
  CellIndex start, end;
  bool hasHeaderRow = true;
  std::vector<std::string> columnNames;
  std::vector<TableTotal> totals;
  std::optional<std::string> styleName;
  bool showFirstColumn = false, showLastColumn = false, showColumnStripes = false, showRowStripes = true;
  std::optional<int> id;
  bool operator==(const ExcelTable&) const = default;
  // ExcelTable(Scores, A1:D10)
  std::string toString() const;
};

struct PivotCacheSource {
  CellIndex start, end;
  std::optional<std::string> sheet;
  bool operator==(const PivotCacheSource&) const = default;
};

struct PivotDataField {
  int sourceField = 0;
  PivotFunction function = PivotFunction::sum;
  std::optional<std::string> name;
  bool operator==(const PivotDataField&) const = default;
};

struct PivotTable {
  std::string name = "PivotTable";
  PivotCacheSource cacheSource;
  // A plain int, so a pivot table has at least one row field, and by default that is field 0.
  // Further row fields go in otherRowFields, while the column field may be absent.
  int firstRowField = 0;
  std::vector<int> otherRowFields;
  std::optional<int> columnField;
  std::vector<int> pageFields;
  std::vector<PivotDataField> dataFields;
  std::optional<CellIndex> location;
  bool operator==(const PivotTable&) const = default;
  std::string toString() const;
};

}  // namespace qv::spreadsheet
