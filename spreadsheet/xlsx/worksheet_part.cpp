#include "spreadsheet/xlsx/worksheet_part.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_store.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/sheet_data_scan.h"
#include "spreadsheet/xlsx/spreadsheet_namespaces.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace qv::spreadsheet {

namespace {

// Hands out each column of the sheet at most once, so that many wide col
// elements cost time in proportion to the sheet's width, not to their sum.
class ColumnPainter {
 public:
  ColumnPainter() : m_next(kMaxColumns + 1) { std::iota(m_next.begin(), m_next.end(), 0); }

  // Calls visit for every column of [first, last] (0-based) not handed out yet.
  template <typename Visit>
  void paint(int first, int last, Visit visit) {
    for (int column = find(first); column <= last; column = find(column)) {
      visit(column);
      m_next[static_cast<std::size_t>(column)] = column + 1;
    }
  }

 private:
  int find(int column) {
    int root = column;
    while (m_next[static_cast<std::size_t>(root)] != root) root = m_next[static_cast<std::size_t>(root)];
    while (m_next[static_cast<std::size_t>(column)] != root) {
      int following = m_next[static_cast<std::size_t>(column)];
      m_next[static_cast<std::size_t>(column)] = root;
      column = following;
    }
    return root;
  }

  std::vector<int> m_next;
};

// The first place of the tag at or after the position. The sheet data
// holds a "<" every few bytes, each of which a plain search would compare
// against the tag; the C library's search passes most of them over.
std::size_t findFrom(std::string_view text, std::string_view tag, std::size_t from) {
  const void* found = memmem(text.data() + from, text.size() - from, tag.data(), tag.size());
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

void readDirection(Workbook& workbook, Worksheet& sheet, pugi::xml_node worksheet) {
  pugi::xml_node view = firstDescendant(worksheet, "sheetView");
  if (!view) return;
  sheet.rightToLeft = attributeValue(view, "rightToLeft") == "1";
  Workbook::noteSheetOnce(workbook.rightToLeftSheets, sheet.name());
}

void readHeaderFooter(Worksheet& sheet, pugi::xml_node worksheet) {
  pugi::xml_node element = firstDescendant(worksheet, "headerFooter");
  if (!element) return;
  for (std::string_view name : {"alignWithMargins", "differentFirst", "differentOddEven", "scaleWithDoc"})
    if (auto value = attributeValue(element, name)) parseXmlBoolean(*value);
  sheet.headerFooter = HeaderFooter{};
}

void finishCounts(Worksheet& sheet) {
  if (sheet.rowCount() == 0 || sheet.columnCount() == 0) sheet.clearCells();
  sheet.recomputeSize();
}

}  // namespace

bool parseXmlBoolean(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (lower == "true" || lower == "1") return true;
  if (lower == "false" || lower == "0") return false;
  throw std::invalid_argument("\"" + std::string(text) + "\" can not be parsed to boolean.");
}

void raiseDamagedContent(const std::string& message, std::optional<std::string> part) {
  throw ExcelFormatException(message.empty() ? "Damaged or corrupt worksheet content." : message, std::move(part));
}

void readColumnDefinitions(Worksheet& sheet, pugi::xml_node worksheet) {
  std::vector<pugi::xml_node> columns = descendantElements(worksheet, "col");
  if (columns.empty()) return;
  // Later col elements win, so walking them backwards lets each column be
  // settled by the first one that reaches it.
  ColumnPainter widths, levels, hidden, collapsed;
  for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
    pugi::xml_node col = *it;
    auto minText = attributeValue(col, "min");
    auto min = minText ? parseInteger(*minText) : std::nullopt;
    if (!min) continue;
    auto maxText = attributeValue(col, "max");
    int max = (maxText ? parseInteger(*maxText) : std::nullopt).value_or(*min);
    int first = std::max(*min, 1) - 1;
    int last = std::min(max, kMaxColumns) - 1;
    if (first > last) continue;

    if (auto widthText = attributeValue(col, "width")) {
      if (auto width = parseDecimal(*widthText))
        widths.paint(first, last, [&](int column) { sheet.columnWidths[column] = *width; });
    }
    auto levelText = attributeValue(col, "outlineLevel");
    int level = (levelText ? parseInteger(*levelText) : std::nullopt).value_or(0);
    bool isHidden = attributeValue(col, "hidden") == "1";
    bool isCollapsed = attributeValue(col, "collapsed") == "1";
    if (level > 0) levels.paint(first, last, [&](int column) { sheet.columnOutlineLevels[column] = level; });
    if (isHidden) hidden.paint(first, last, [&](int column) { sheet.hiddenColumns.insert(column); });
    if (isCollapsed) collapsed.paint(first, last, [&](int column) { sheet.collapsedColumns.insert(column); });
  }
}

std::optional<SheetPart> readWorksheetPart(XlsxReader& reader, pugi::xml_node sheetElement) {
  Workbook& workbook = reader.workbook;
  const std::string name(attributeValue(sheetElement, "name").value_or(""));
  Worksheet& sheet = reader.ensureSheet(name);

  const std::optional<std::string> partPath = reader.sheetPartPath(sheetElement);
  if (!partPath) {
    finishCounts(sheet);
    return std::nullopt;
  }
  const std::string& path = *partPath;
  const ZipEntry* entry = findPartEntry(reader.archive, path);
  if (!entry) {
    finishCounts(sheet);
    return std::nullopt;
  }
  const std::string& text = reader.archive.read(*entry);

  // The sheet data is cut out by plain text search and scanned as events;
  // only the rest of the part becomes a document of nodes. Its tags carry
  // the prefix that the root element, of the same namespace, is written
  // with, unless the part binds the namespace as the default one as well.
  std::string_view whole(text);
  std::string_view prefix = rootElementPrefix(whole);
  if (!prefix.empty() && whole.find("<" + std::string(prefix) + "sheetData") == std::string_view::npos) prefix = {};
  const std::string startTag = "<" + std::string(prefix) + "sheetData";
  const std::string endTag = "</" + std::string(prefix) + "sheetData>";
  std::string remainder;
  std::string_view toParse = whole;
  std::string_view sheetData;
  std::size_t start = whole.find(startTag);
  std::size_t startEnd = std::string_view::npos;
  std::size_t end = std::string_view::npos;
  bool cut = false;
  if (start != std::string_view::npos) {
    std::size_t selfClose = whole.find("/>", start);
    startEnd = whole.find('>', start);
    bool empty = selfClose != std::string_view::npos && startEnd == selfClose + 1;
    if (!empty) {
      end = startEnd == std::string_view::npos ? startEnd : findFrom(whole, endTag, startEnd);
      if (end == std::string_view::npos) raiseDamagedContent("Missing </sheetData> closing tag", std::nullopt);
      sheetData = whole.substr(startEnd + 1, end - startEnd - 1);
      remainder.reserve(start + (whole.size() - end) + prefix.size());
      remainder.append(whole.substr(0, start)).append(startTag).append("/>").append(whole.substr(end + endTag.size()));
      toParse = remainder;
    }
    cut = true;
  }

  XmlDocument document = parsePartText(toParse, path);
  pugi::xml_node worksheet = document.root();
  if (cut) {
    if (std::string_view(worksheet.name()) != "worksheet") raiseDamagedContent("", path);
    readDirection(workbook, sheet, worksheet);
    if (!sheetData.empty()) {
      // The element as written is the cut-out text wrapped again when
      // its start tag has no attributes; only otherwise is it rebuilt.
      if (whole.substr(start, startEnd - start) == startTag) {
        scanSheetData(reader, sheet, whole.substr(start, end + endTag.size() - start), path);
      } else {
        std::string wrapped;
        wrapped.reserve(sheetData.size() + 23);
        wrapped.append("<sheetData>").append(sheetData).append("</sheetData>");
        scanSheetData(reader, sheet, wrapped, path);
      }
    }
    readHeaderFooter(sheet, worksheet);
    readColumnDefinitions(sheet, worksheet);
    if (pugi::xml_node element = firstDescendant(worksheet, "sheetData")) reader.sheetDataElements[name] = element;
  }
  pugi::xml_node stored = reader.xmlParts.insert_or_assign(path, std::move(document)).first->second.document();
  // Later steps use the parsed document, so unless another sheet reads the
  // same part its bytes need not stay for the workbook's life.
  if (!reader.pendingSheetReads(path)) reader.archive.release(*entry);
  const std::string& recordedPath = workbook.sheetPartPaths[name] = path;
  finishCounts(sheet);
  return SheetPart{sheet, recordedPath, sheetElementsOf(stored)};
}

}  // namespace qv::spreadsheet
