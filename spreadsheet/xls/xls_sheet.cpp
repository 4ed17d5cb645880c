#include "spreadsheet/xls/xls_sheet.h"

#include "spreadsheet/formula/a1_reference.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_records.h"
#include "spreadsheet/xls/continued_reader.h"
#include "spreadsheet/xls/formula_tokens.h"
#include "spreadsheet/xls/xls_cell_writer.h"
#include "spreadsheet/xls/xls_numbers.h"
#include "spreadsheet/xlsx/cell_store.h"
#include "spreadsheet/xlsx/cleared_areas.h"
#include "spreadsheet/xlsx/serial_dates.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

#include <cmath>
#include <unordered_set>

namespace qv::spreadsheet {

namespace {

constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kColInfo = 0x007D;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kMergeCells = 0x00E5;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kArray = 0x0221;
constexpr std::uint16_t kTable = 0x0236;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kSharedFormula = 0x04BC;
constexpr int kLastColumn = 255;
// Serial day 0 of the 1904 system is day 1462 of the 1900 system.
constexpr double k1904Offset = 1462;

bool isDateTimeKind(const NumFormat& format) {
  return format.kind() == NumFormatKind::StandardDateTime || format.kind() == NumFormatKind::CustomDateTime;
}

// Whether the number's text reads as a whole number, as an .xlsx number
// cell's text would; the kinds are decided without writing the text out. A
// whole number too large for 64 bits stays a decimal instead of failing.
bool isWholeNumber(double value) { return value == std::trunc(value) && std::fabs(value) < 9.2e18; }

// A range without its top-left cell, as at most two ranges: the cells that
// a merge clears.
void addClearedParts(const MergedRange& range, std::vector<MergedRange>& parts) {
  if (range.lastColumn > range.firstColumn)
    parts.push_back({range.firstRow, range.firstColumn + 1, range.lastRow, range.lastColumn});
  if (range.lastRow > range.firstRow)
    parts.push_back({range.firstRow + 1, range.firstColumn, range.lastRow, range.firstColumn});
}

struct RangeHash {
  std::size_t operator()(const MergedRange& range) const { return range.hash(); }
};

class SheetReader {
 public:
  SheetReader(XlsReader& reader, Worksheet& sheet, std::size_t offset)
      : m_reader(reader),
        m_sheet(sheet),
        m_cursor{reader.stream, offset},
        m_writer(sheet),
        m_formulas(reader.formulaContext),
        m_firstFormula(reader.sharedTexts.formulaCount()),
        m_knownRanges(sheet.mergedRanges.begin(), sheet.mergedRanges.end()) {}

  void read() {
    if (peekRecordId(m_cursor) != kBofRecord) return;
    readRecord(m_cursor);
    while (m_cursor.hasRecordHeader()) {
      BiffRecord record = readRecord(m_cursor);
      if (record.id == kEofRecord) break;
      if (record.id == kBofRecord) {
        skipSubstream();
        continue;
      }
      readCellRecord(record);
    }
    finishPendingFormulas();
    clearMergedCells();
  }

 private:
  void readCellRecord(const BiffRecord& record) {
    switch (record.id) {
      case kRk: numberCell(record.u16At(0), record.u16At(2), record.u16At(4), decodeRk(record.u32At(6))); return;
      case kNumber: numberCell(record.u16At(0), record.u16At(2), record.u16At(4), record.doubleAt(6)); return;
      case kMulRk: mulRk(record); return;
      case kLabelSst: labelSst(record); return;
      case kFormula: formula(record); return;
      case kBlank: putXlsCell(record.u16At(0), record.u16At(2), record.u16At(4), std::nullopt); return;
      case kMulBlank: mulBlank(record); return;
      case kLabel:
      case kRString: label(record); return;
      case kBoolErr: boolErr(record); return;
      case kRow: row(record); return;
      case kColInfo: columnInfo(record); return;
      case kMergeCells: mergeCells(record); return;
      case kArray:
      case kSharedFormula: storeFormulaBody(record); return;
      default: return;
    }
  }

  // A substream nested in the sheet's (an embedded chart's, whose series
  // records look like cells) is passed over whole, down to its own EOF and
  // through any substream nested in it; one the stream ends inside ends
  // the sheet.
  void skipSubstream() {
    for (std::size_t depth = 1; depth > 0 && m_cursor.hasRecordHeader();) {
      std::uint16_t id = readRecord(m_cursor).id;
      if (id == kBofRecord) ++depth;
      if (id == kEofRecord) --depth;
    }
  }

  void numberCell(int row, int column, std::uint16_t xf, double value, bool counted = false) {
    if (column > kLastColumn) return;
    const std::optional<NumFormat>& format = m_reader.styles.numFormatForXf(xf, m_reader.workbook.numberFormats);
    if (!format || format->group() == NumFormatGroup::Numeric) {
      // Not-a-number and the infinities fail as their text fails the reading.
      if (!std::isfinite(value)) readNumericValue(numberText(value));
      if (!counted) countCell();
      const std::shared_ptr<const CellFormat>& cellFormat =
          m_reader.styles.cellFormatForXf(xf, m_reader.workbook.numberFormats);
      if (isWholeNumber(value)) {
        m_writer.putNumber({row, column}, IntegerContent{static_cast<std::int64_t>(value)}, cellFormat);
      } else {
        m_writer.putNumber({row, column}, DecimalContent{value}, cellFormat);
      }
      return;
    }
    if (m_reader.date1904 && isDateTimeKind(*format)) value += k1904Offset;
    putXlsCell(row, column, xf, readDateTimeValue(numberText(value), DateSystem::Base1900), counted);
  }

  void putXlsCell(int row, int column, std::uint16_t xf, std::optional<CellContent>&& content, bool counted = false) {
    if (column > kLastColumn) return;
    const auto& format = m_reader.styles.cellFormatForXf(xf, m_reader.workbook.numberFormats);
    if (!content && !format) return;
    if (!counted) countCell();
    m_writer.put({row, column}, std::move(content), format);
  }

  // A cell whose content is of a known kind, built in place.
  template <typename Kind>
  void putKnown(int row, int column, std::uint16_t xf, Kind&& content, bool counted = false) {
    if (column > kLastColumn) return;
    if (!counted) countCell();
    m_writer.putKind({row, column}, std::forward<Kind>(content),
                     m_reader.styles.cellFormatForXf(xf, m_reader.workbook.numberFormats));
  }

  void countCell() {
    if (++m_reader.storedCells > kMaxStoredCells)
      failXls("The workbook holds more than " + std::to_string(kMaxStoredCells) +
              " cells, more than this reader accepts.");
  }

  // A formula finished when the sheet ends always gives a cell. An empty
  // one is made in its place now, so that the cell joins its row in order
  // instead of being inserted into a full row later; the finished cell is
  // put through the same redirection into merged ranges, and a merge's
  // other cells are cleared after that, so the result is the same.
  // A cell of a shared formula is stored as the formula's number in its
  // place, its text written when it is read; else it waits, as an empty
  // cell, for the sheet's end.
  void sharedFormulaCell(PendingFormula&& pending) {
    if (pending.column <= kLastColumn) {
      countCell();
      if (storeSharedFormula(pending)) return;
      m_writer.put({pending.row, pending.column}, std::nullopt, nullptr);
    }
    pending.storedBefore = m_reader.storedFormulas.size();
    m_reader.pendingFormulas.push_back(std::move(pending));
  }

  bool storeSharedFormula(PendingFormula& pending) {
    auto [number, added] =
        m_reader.sharedFormulaNumbers.try_emplace(std::make_pair(pending.anchorRow, pending.anchorColumn), 0);
    if (added) number->second = m_reader.sharedTexts.addFormula();
    FormulaResult& result = pending.result;
    if (!m_writer.putSharedFormula({pending.row, pending.column}, number->second, result.valueText(),
                                   m_reader.styles.cellFormatForXf(pending.xfIndex, m_reader.workbook.numberFormats)))
      return false;
    StoredFormula stored{.row = static_cast<std::uint16_t>(pending.row),
                         .column = static_cast<std::uint8_t>(pending.column),
                         .kind = result.kind,
                         .code = result.code,
                         .xfIndex = pending.xfIndex,
                         .anchorRow = pending.anchorRow,
                         .anchorColumn = pending.anchorColumn,
                         .formula = number->second,
                         .number = result.number};
    if (result.kind == FormulaResult::Kind::Text) {
      stored.number = static_cast<double>(m_reader.storedFormulaTexts.size());
      m_reader.storedFormulaTexts.push_back(std::move(result.text));
    }
    m_reader.storedFormulas.push_back(stored);
    return true;
  }

  PendingFormula pendingOf(const StoredFormula& stored) {
    PendingFormula pending{.row = stored.row,
                           .column = stored.column,
                           .xfIndex = stored.xfIndex,
                           .anchorRow = stored.anchorRow,
                           .anchorColumn = stored.anchorColumn};
    pending.result.kind = stored.kind;
    pending.result.code = stored.code;
    if (stored.kind == FormulaResult::Kind::Text)
      pending.result.text = std::move(m_reader.storedFormulaTexts[static_cast<std::size_t>(stored.number)]);
    else
      pending.result.number = stored.number;
    return pending;
  }

  void mulRk(const BiffRecord& record) {
    std::size_t count = record.size() >= 6 ? (record.size() - 6) / 6 : 0;
    if (count == 0) return;
    int row = record.u16At(0);
    int first = record.u16At(2);
    for (std::size_t j = 0; j < count; ++j)
      numberCell(row, first + static_cast<int>(j), record.u16At(4 + 6 * j), decodeRk(record.u32At(6 + 6 * j)));
  }

  void mulBlank(const BiffRecord& record) {
    std::size_t count = record.size() >= 6 ? (record.size() - 6) / 2 : 0;
    if (count == 0) return;
    int row = record.u16At(0);
    int first = record.u16At(2);
    for (std::size_t j = 0; j < count && first + static_cast<int>(j) <= kLastColumn; ++j)
      putXlsCell(row, first + static_cast<int>(j), record.u16At(4 + 2 * j), std::nullopt);
  }

  void labelSst(const BiffRecord& record) {
    std::uint32_t index = record.u32At(6);
    if (index < m_reader.sharedStrings.size()) {
      sharedText(record.u16At(0), record.u16At(2), record.u16At(4), index);
    } else if (index < m_reader.announcedSharedStrings) {
      // The table announced the string but ended before it.
      failTruncatedStringData();
    } else {
      putXlsCell(record.u16At(0), record.u16At(2), record.u16At(4), std::nullopt);
    }
  }

  // Kept as its position in the shared strings where it can be.
  void sharedText(int row, int column, std::uint16_t xf, std::uint32_t index) {
    if (column > kLastColumn) return;
    countCell();
    if (m_writer.putSharedText({row, column}, index,
                               m_reader.styles.cellFormatForXf(xf, m_reader.workbook.numberFormats)))
      return;
    putKnown(row, column, xf, TextContent{StyledText(m_reader.sharedStrings[index])}, true);
  }

  void label(const BiffRecord& record) {
    ContinuedReader in = singleRecordReader(record);
    in.skipBytes(6);
    std::string text = in.readUnicodeString();
    putKnown(record.u16At(0), record.u16At(2), record.u16At(4), TextContent{StyledText(std::move(text))});
  }

  void boolErr(const BiffRecord& record) {
    std::uint8_t value = record.byteAt(6);
    CellContent content = record.byteAt(7) != 0 ? CellContent(ErrorContent{std::string(errorText(value))})
                                                : CellContent(BooleanContent{value != 0});
    putXlsCell(record.u16At(0), record.u16At(2), record.u16At(4), std::move(content));
  }

  void row(const BiffRecord& record) {
    int index = record.u16At(0);
    std::uint16_t height = record.u16At(6);
    std::uint16_t flags = record.u16At(12);
    if (flags & 0x20) m_sheet.hiddenRows.insert(index);
    if ((flags & 0x40) && !(height & 0x8000)) {
      checkRowLimit(m_sheet, index);
      m_sheet.rowHeights[index] = (height & 0x7FFF) / 20.0;
    }
  }

  void columnInfo(const BiffRecord& record) {
    int first = record.u16At(0);
    int last = std::min<int>(record.u16At(2), kLastColumn);
    double width = record.u16At(4) / 256.0;
    bool hidden = (record.u16At(8) & 0x0001) != 0;
    for (int column = first; column <= last; ++column) {
      checkColumnLimit(m_sheet, column);
      m_sheet.columnWidths[column] = width;
      if (hidden) m_sheet.hiddenColumns.insert(column);
    }
  }

  void mergeCells(const BiffRecord& record) {
    std::uint16_t count = record.u16At(0);
    for (std::size_t j = 0; j < count && record.size() >= 8 * j + 10; ++j) {
      std::size_t at = 2 + 8 * j;
      addMergedRange(record.u16At(at), record.u16At(at + 2), record.u16At(at + 4), record.u16At(at + 6));
    }
  }

  void addMergedRange(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    if (lastRow < firstRow || lastColumn < firstColumn || lastColumn > kLastColumn) return;
    if (firstRow == lastRow && firstColumn == lastColumn) return;
    std::string ref = columnLetters(firstColumn) + std::to_string(firstRow + 1) + ":" + columnLetters(lastColumn) +
                      std::to_string(lastRow + 1);
    if (m_sheet.mergedRefs.try_emplace(std::move(ref), m_sheet.mergedRefCounter).second) ++m_sheet.mergedRefCounter;
    MergedRange range{firstRow, firstColumn, lastRow, lastColumn};
    if (m_knownRanges.insert(range).second) {
      m_sheet.mergedRanges.push_back(range);
      addClearedParts(range, m_clearedParts);
    }
    Workbook::noteSheetOnce(m_reader.workbook.mergeChangedSheets, m_sheet.name());
  }

  // Cells met after a merge are already redirected to its top-left cell,
  // so clearing every merge's other cells once, at the end, leaves what
  // clearing them at each merge would.
  void clearMergedCells() {
    if (m_clearedParts.empty()) return;
    ClearedAreas cleared(m_clearedParts);
    m_sheet.clearCellsWhere([&](int row, int column, bool) {
      return cleared.contains(row, column) ? CellClearing::Remove : CellClearing::Keep;
    });
  }

  void formula(const BiffRecord& record) {
    int row = record.u16At(0);
    int column = record.u16At(2);
    std::uint16_t xf = record.u16At(4);
    FormulaResult result = cachedResult(record);
    std::size_t tokenCount = record.size() >= 22 ? record.u16At(20) : 0;
    bool hasTokens = tokenCount > 0 && record.size() >= 22 + tokenCount;
    if (hasTokens && tokenCount == 5 && record.byteAt(22) == 0x01) {
      sharedFormulaCell(PendingFormula{.row = row,
                                       .column = column,
                                       .xfIndex = xf,
                                       .anchorRow = record.u16At(23),
                                       .anchorColumn = record.u16At(25),
                                       .result = std::move(result)});
      return;
    }
    std::optional<std::string> text;
    if (hasTokens) text = m_formulas.text(record.data.substr(22, tokenCount), record.data.substr(22 + tokenCount));
    finishFormulaCell(row, column, xf, std::move(text), result);
  }

  FormulaResult cachedResult(const BiffRecord& record) {
    FormulaResult result;
    if (record.u16At(12) != 0xFFFF) {
      result.number = record.doubleAt(6);
      return result;
    }
    switch (record.byteAt(6)) {
      case 0:
        result.kind = FormulaResult::Kind::Text;
        result.text = readFormulaString();
        break;
      case 1:
        result.kind = FormulaResult::Kind::Boolean;
        result.code = record.byteAt(8) != 0;
        break;
      case 2:
        result.kind = FormulaResult::Kind::Error;
        result.code = record.byteAt(8);
        break;
      default: result.kind = FormulaResult::Kind::Empty; break;
    }
    return result;
  }

  // The text result of a formula is in the STRING record after it; shared
  // and array formula bodies and data tables may come first.
  std::string readFormulaString() {
    while (m_cursor.hasRecordHeader()) {
      switch (peekRecordId(m_cursor)) {
        case kString: {
          BiffRecord record = readRecord(m_cursor);
          return readWithContinues(m_cursor, record).readUnicodeString();
        }
        case kArray:
        case kSharedFormula: storeFormulaBody(readRecord(m_cursor)); break;
        case kTable: readRecord(m_cursor); break;
        default: return {};
      }
    }
    return {};
  }

  void storeFormulaBody(const BiffRecord& record) {
    bool shared = record.id == kSharedFormula;
    std::size_t lengthAt = shared ? 8 : 12;
    std::size_t tokensAt = lengthAt + 2;
    if (record.size() < tokensAt) return;
    std::size_t tokensEnd = tokensAt + record.u16At(lengthAt);
    if (tokensEnd > record.size()) return;
    auto key = std::make_pair(record.u16At(0), std::uint16_t{record.byteAt(4)});
    FormulaBody body{record.data.substr(tokensAt, tokensEnd - tokensAt), record.data.substr(tokensEnd)};
    (shared ? m_reader.sharedBodies : m_reader.arrayBodies).insert_or_assign(key, body);
  }

  void finishFormulaCell(int row, int column, std::uint16_t xf, std::optional<std::string> text,
                         const FormulaResult& result, bool counted = false) {
    if (text) {
      putKnown(row, column, xf, FormulaContent{std::move(*text), result.valueText()}, counted);
    } else if (result.kind == FormulaResult::Kind::Number) {
      numberCell(row, column, xf, result.number, counted);
    } else {
      putXlsCell(row, column, xf, result.cachedContent(), counted);
    }
  }

  // A shared formula's cells stored already keep it when its body gives
  // every cell its text, the sheet's cells all came in order and stayed
  // compact, and no merged range redirects a cell: what writing them out
  // at the end, in the order read, as before, would leave. The others are
  // written out so.
  void finishPendingFormulas() {
    std::vector<bool> kept = readSharedFormulas();
    const bool keepStored = !m_sheet.holdsCellObjects() && m_writer.storedAllInOrder() && m_sheet.mergedRanges.empty();
    auto waiting = m_reader.pendingFormulas.begin();
    std::size_t index = 0;
    m_reader.storedFormulas.visitRange(0, m_reader.storedFormulas.size(), [&](const StoredFormula& stored) {
      for (; waiting != m_reader.pendingFormulas.end() && waiting->storedBefore <= index; ++waiting)
        finishPending(std::move(*waiting));
      ++index;
      if (!keepStored || !kept[stored.formula - m_firstFormula]) finishPending(pendingOf(stored));
    });
    for (; waiting != m_reader.pendingFormulas.end(); ++waiting) finishPending(std::move(*waiting));
    m_reader.pendingFormulas.clear();
    m_reader.storedFormulas = {};
    m_reader.storedFormulaTexts.clear();
    m_reader.sharedBodies.clear();
    m_reader.arrayBodies.clear();
    m_reader.sharedFormulaNumbers.clear();
  }

  void finishPending(PendingFormula&& pending) {
    auto key = std::make_pair(pending.anchorRow, pending.anchorColumn);
    std::optional<std::string> text;
    if (auto shared = m_reader.sharedBodies.find(key); shared != m_reader.sharedBodies.end()) {
      text = m_formulas.bodyText(shared->second.tokens, shared->second.extra, true, pending.row, pending.column);
    } else if (auto array = m_reader.arrayBodies.find(key); array != m_reader.arrayBodies.end()) {
      text = m_formulas.bodyText(array->second.tokens, array->second.extra, false, pending.row, pending.column);
    }
    finishFormulaCell(pending.row, pending.column, pending.xfIndex, std::move(text), pending.result, true);
  }

  // The shared formulas this sheet's cells refer to, each from the last
  // body anchored at its cell; whether each, by its number less the first,
  // writes every cell's text. One that does not is left empty: nothing
  // writes it.
  std::vector<bool> readSharedFormulas() {
    std::vector<bool> kept(m_reader.sharedTexts.formulaCount() - m_firstFormula);
    FormulaTree tree;
    for (const auto& [key, number] : m_reader.sharedFormulaNumbers) {
      auto body = m_reader.sharedBodies.find(key);
      bool keeps = body != m_reader.sharedBodies.end() &&
                   m_formulas.readSharedTree(body->second.tokens, body->second.extra, tree);
      m_reader.sharedTexts.formula(number) = keeps ? tree.pieces() : FormulaPieces{};
      kept[number - m_firstFormula] = keeps;
    }
    return kept;
  }

  XlsReader& m_reader;
  Worksheet& m_sheet;
  BiffCursor m_cursor;
  XlsCellWriter m_writer;
  FormulaTextMaker m_formulas;
  // The number the sheet's first shared formula gets.
  std::uint32_t m_firstFormula;
  std::vector<MergedRange> m_clearedParts;
  // The sheet's merged ranges, for finding repeated ones without a scan.
  std::unordered_set<MergedRange, RangeHash> m_knownRanges;
};

}  // namespace

void readSheet(XlsReader& reader, Worksheet& sheet, std::uint32_t streamOffset) {
  if (std::uint64_t{streamOffset} + 4 > reader.stream.size())
    failXls("Sheet \"" + sheet.name() + "\" points outside the Workbook stream.");
  SheetReader(reader, sheet, streamOffset).read();
}

}  // namespace qv::spreadsheet
