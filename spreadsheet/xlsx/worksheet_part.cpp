#include "spreadsheet/xlsx/worksheet_part.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_store.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/sheet_data_scan.h"
#include "spreadsheet/xlsx/sheet_part_stream.h"
#include "spreadsheet/xlsx/spreadsheet_namespaces.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>
#include <exception>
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

void readDirection(Workbook& workbook, Worksheet& sheet, pugi::xml_node view) {
  if (!view) return;
  sheet.rightToLeft = attributeValue(view, "rightToLeft") == "1";
  Workbook::noteSheetOnce(workbook.rightToLeftSheets, sheet.name());
}

void readHeaderFooter(Worksheet& sheet, pugi::xml_node element) {
  if (!element) return;
  for (std::string_view name : {"alignWithMargins", "differentFirst", "differentOddEven", "scaleWithDoc"})
    if (auto value = attributeValue(element, name)) parseXmlBoolean(*value);
  sheet.headerFooter = HeaderFooter{};
}

void finishCounts(Worksheet& sheet) {
  if (sheet.rowCount() == 0 || sheet.columnCount() == 0) sheet.clearCells();
  sheet.recomputeSize();
}

// The sheet data's cells are stored as the part streams by, but a reader of
// the whole part would find some damage before storing any: a missing end
// tag, a remainder that is no worksheet document, malformed UTF-8 or a NUL
// character in the sheet data. For those the scan is undone. A sheet is
// read once, into a sheet without cells or row settings.
class ScanUndo {
 public:
  ScanUndo(XlsxReader& reader, Worksheet& sheet)
      : m_reader(reader),
        m_sheet(sheet),
        m_storedCells(reader.storedCells),
        m_styleIndexSheets(reader.workbook.cellStyleIndexes.size()) {}

  void undo() {
    m_sheet.clearCells();
    m_sheet.recomputeSize();
    m_sheet.rowHeights.clear();
    m_sheet.rowOutlineLevels.clear();
    m_sheet.hiddenRows.clear();
    m_sheet.collapsedRows.clear();
    m_reader.storedCells = m_storedCells;
    // The scan adds no entry but the sheet's own.
    if (m_reader.workbook.cellStyleIndexes.size() > m_styleIndexSheets)
      m_reader.workbook.cellStyleIndexes.erase(m_sheet.name());
  }

 private:
  XlsxReader& m_reader;
  Worksheet& m_sheet;
  std::size_t m_storedCells;
  std::size_t m_styleIndexSheets;
};

// Scans the sheet data as it streams from the part; the failure of the
// scan itself is kept for the caller to raise once the rest of the part
// has been read, as damage found there comes first. A failure to
// decompress the part passes through.
std::exception_ptr scanCells(XlsxReader& reader, Worksheet& sheet, SheetPartStream& part, const std::string& path) {
  try {
    // Sheet data without content is not scanned.
    std::string_view first = part.nextData();
    if (first.empty()) return nullptr;
    SheetDataText text(part, first);
    scanSheetData(reader, sheet, text, path);
  } catch (const ExcelArchiveException&) {
    throw;
  } catch (const SheetPartStream::EncodingFault&) {
    // Raised once the rest of the part is read.
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The part's document. Plain merges are cut out of a long text first and
// the text kept in merges to read them from: a sheet of many merges then
// makes no node for each, while a short text, the remainder of most sheet
// parts, is not searched for them. A text that binds uncommon prefixes is
// parsed whole, as renaming could make more mergeCell elements; so is one
// whose cut text is malformed, for the fault's place in the whole text.
XmlDocument parseDocument(XlsxReader& reader, SheetPartStream& part, const std::string& path,
                          std::unique_ptr<PlainMerges>& merges) {
  constexpr std::size_t kShortText = 4096;
  const std::string& text = part.documentText();
  if (text.size() <= kShortText) return reader.sheetPartTree.parse(text, path);
  std::optional<PlainMergeList> list = findPlainMergeList(text);
  if (!list || bindsUncommonPrefixes(text)) return reader.sheetPartTree.parse(text, path);
  std::string cut;
  cutPlainMergeList(text, *list, cut);
  if (bindsUncommonPrefixes(cut)) return reader.sheetPartTree.parse(text, path);
  std::optional<XmlDocument> document;
  try {
    document.emplace(reader.sheetPartTree.parse(cut, path));
  } catch (const ExcelFormatException&) {
    return reader.sheetPartTree.parse(text, path);
  }
  merges = std::make_unique<PlainMerges>(PlainMerges{part.takeDocumentText(), *list});
  return std::move(*document);
}

[[noreturn]] void raiseMissingEndTag() { raiseDamagedContent("Missing </sheetData> closing tag", std::nullopt); }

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

void readColumnDefinitions(Worksheet& sheet, const std::vector<pugi::xml_node>& columns) {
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

std::optional<SheetPart> readWorksheetPart(XlsxReader& reader, const std::string& name,
                                           const std::optional<std::string>& relationshipId) {
  Workbook& workbook = reader.workbook;
  Worksheet& sheet = reader.ensureSheet(name);

  const std::string* partPath = reader.sheetPartPath(relationshipId);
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
  // Another sheet that reads the same part finds its bytes kept.
  if (reader.pendingSheetReads(path)) reader.archive.read(*entry);

  // The sheet data is cut out by plain text search and scanned as events
  // while the part streams from the archive; only the rest of the part
  // becomes a document of nodes.
  ZipEntryReader bytes(reader.archive, *entry);
  SheetPartStream part(bytes, reader.sheetPartBuffers);
  ScanUndo scan(reader, sheet);
  SheetPartStream::Layout layout = SheetPartStream::Layout::NoSheetData;
  std::exception_ptr scanFailure;
  std::optional<XmlDocument> parsed;
  std::unique_ptr<PlainMerges> plainMerges;
  try {
    layout = part.open();
    if (part.endTagMissing()) raiseMissingEndTag();
    if (layout == SheetPartStream::Layout::SheetData) scanFailure = scanCells(reader, sheet, part, path);
    part.finish();
    if (part.endTagMissing()) raiseMissingEndTag();
    parsed.emplace(parseDocument(reader, part, path, plainMerges));
    if (layout != SheetPartStream::Layout::NoSheetData && std::string_view(parsed->root().name()) != "worksheet")
      raiseDamagedContent("", path);
  } catch (...) {
    scan.undo();
    throw;
  }
  // One walk of the document finds what this step and the later ones read;
  // below the holder, the root element is the worksheet itself.
  SheetElements elements = sheetElementsOf(parsed->document());
  const bool cut = layout != SheetPartStream::Layout::NoSheetData;
  if (cut) {
    readDirection(workbook, sheet, elements.sheetView);
    if (part.hasEncodingFault()) {
      scan.undo();
      part.raiseEncodingFault(path);
    }
    if (scanFailure) std::rethrow_exception(scanFailure);
    readHeaderFooter(sheet, elements.headerFooter);
    readColumnDefinitions(sheet, elements.columns);
    if (elements.sheetData) reader.sheetDataElements[name] = elements.sheetData;
  }
  reader.xmlParts.insert_or_assign(path, std::move(*parsed));
  // Later steps use the parsed document, so unless another sheet reads the
  // same part its bytes need not stay for the workbook's life, nor its path
  // beside the one recorded for this sheet.
  std::string& recordedPath = workbook.sheetPartPaths[name];
  if (reader.pendingSheetReads(path)) {
    recordedPath = path;
  } else {
    reader.archive.release(*entry);
    recordedPath = reader.takeSheetPartPath(*relationshipId);
  }
  finishCounts(sheet);
  return SheetPart{sheet, recordedPath, std::move(elements), std::move(plainMerges)};
}

}  // namespace qv::spreadsheet
