#include "spreadsheet/xlsx/sheet_data_scan.h"

#include "spreadsheet/formula/formula_shift.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/cell_store.h"
#include "spreadsheet/xlsx/cell_value_reader.h"
#include "spreadsheet/xlsx/plain_sheet_markup.h"
#include "spreadsheet/xlsx/serial_dates.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace qv::spreadsheet {

namespace {

enum class TextTarget { None, Value, InlineText, Formula };

const std::shared_ptr<const CellFormat> kNoFormat;
const std::optional<std::string> kNoFormula;

struct SharedFormulaMaster {
  int row, column;
  std::string formula;
};

// One optional attribute text, kept in a buffer reused from cell to cell.
struct KeptText {
  std::string text;
  bool present = false;

  void take(std::optional<std::string_view> value) {
    present = value.has_value();
    if (present) text.assign(*value);
  }
  std::optional<std::string_view> view() const {
    if (!present) return std::nullopt;
    return std::string_view(text);
  }
};

// The attributes of a row the scan reads, the first of each local name.
struct RowAttributes {
  std::optional<std::string_view> r, ht, outlineLevel, hidden, collapsed;
  // r as a number, when the plain markup read it.
  std::optional<std::int64_t> number;

  void note(std::string_view name, std::string_view value) {
    name = localName(name);
    std::optional<std::string_view>* slot = name == "r"              ? &r
                                            : name == "ht"           ? &ht
                                            : name == "outlineLevel" ? &outlineLevel
                                            : name == "hidden"       ? &hidden
                                            : name == "collapsed"    ? &collapsed
                                                                     : nullptr;
    if (slot && !*slot) *slot = value;
  }
};

RowAttributes rowAttributesOf(const XmlTokenizer& events) {
  RowAttributes attributes;
  for (std::size_t i = 0; i < events.attributeCount(); ++i) {
    XmlAttribute attribute = events.attribute(i);
    attributes.note(attribute.name, attribute.value);
  }
  return attributes;
}

RowAttributes rowAttributesOf(const PlainRowMarkup& row) {
  RowAttributes attributes;
  for (std::size_t i = 0; i < row.attributeCount; ++i)
    attributes.note(row.attributes[i].first, row.attributes[i].second);
  attributes.number = row.number;
  return attributes;
}

class SheetDataScanner {
 public:
  SheetDataScanner(XlsxReader& reader, Worksheet& sheet)
      : m_workbook(reader.workbook),
        m_storedCells(reader.storedCells),
        m_sheet(sheet),
        m_values(reader),
        m_writer(sheet) {}

  void scan(XmlTextSource& text, const std::string& part) {
    m_part = &part;
    XmlTokenizer events(text, part);
    UsualCellMarkup usual;
    PlainCellMarkup cell;
    PlainRowMarkup row;
    for (;;) {
      // Most cells and rows are read from the text as they stand, the rest
      // (and markup the end of the text held cuts) through the events.
      const std::string_view ahead = events.textAhead();
      if (readUsualCell(ahead, usual)) {
        events.skipAhead(usual.length);
        readCell(usual);
        continue;
      }
      if (readPlainCell(ahead, cell)) {
        events.skipAhead(cell.length);
        readCell(cell);
        continue;
      }
      if (readPlainRowStart(ahead, row)) {
        events.enterAhead(row.length, "row");
        startRow(rowAttributesOf(row));
        continue;
      }
      // The end of a row tells the scan nothing.
      if (ahead.starts_with("</row>") && events.leaveAhead(6, "row")) continue;
      keepPlainCell();
      const XmlEventKind kind = events.next();
      if (kind == XmlEventKind::EndOfDocument) break;
      if (kind == XmlEventKind::StartElement)
        startElement(events);
      else if (kind == XmlEventKind::Text)
        appendText(events.text());
      else if (kind == XmlEventKind::EndElement)
        endElement(events.localName());
    }
  }

 private:
  // As the events of the same markup would: the start tag, the v element's
  // text, the end tag.
  void readCell(const PlainCellMarkup& cell) {
    const int style = cell.style ? *cell.style : styleOf(cell.s);
    const std::optional<CellIndex> reference = cell.reference ? cell.reference : referenceOf(cell.r);
    if (cell.selfClosing) {
      m_type.take(cell.t);
      startCell(style, reference);
      storeEmptyCell();
      return;
    }
    startCell(style, reference);
    m_plainType = cell.t;
    m_plainValue = cell.value.value_or(std::string_view());
    m_plainPending = true;
    if (m_hasReference && m_row >= 0) storeCell(m_plainType, m_plainValue, cell.number);
    m_target = TextTarget::None;
  }

  // readCell for a usual cell: the same state, and a number stored without
  // the general questions when its style reads numbers.
  void readCell(const UsualCellMarkup& cell) {
    static constexpr std::string_view kSharedString = "s";
    startCell(cell.style, cell.reference);
    m_plainType = cell.sharedString ? std::optional(kSharedString) : std::nullopt;
    m_plainValue = cell.value;
    m_plainPending = true;
    if (m_row >= 0) {
      countStoredCell();
      const std::shared_ptr<const CellFormat>& format = styledFormat();
      if (!cell.sharedString && m_values.readsNumbers(m_style))
        m_writer.setNumber(m_index, readNumericValue(cell.value, cell.number), format);
      else
        storeValue(m_plainType, cell.value, cell.number, kNoFormula, format);
    }
    m_target = TextTarget::None;
  }

  // A plain cell's type and value stay views into the tokenizer's text
  // while plain markup follows; an event may read them (the end tag of a
  // cell around it, say) and ends the views, so they are copied first.
  void keepPlainCell() {
    if (!m_plainPending) return;
    m_type.take(m_plainType);
    m_value.assign(m_plainValue);
    m_plainPending = false;
  }

  void startElement(const XmlTokenizer& events) {
    std::string_view name = events.localName();
    if (name == "c") {
      startCell(events);
    } else if (name == "row") {
      startRow(rowAttributesOf(events));
    } else if (name == "v") {
      m_value.clear();
      m_target = TextTarget::Value;
    } else if (name == "f") {
      m_hasFormula = true;
      m_formula.clear();
      m_formulaType.take(events.attributeValue("t", NameMatch::Local));
      m_formulaGroup.take(events.attributeValue("si", NameMatch::Local));
      m_formulaRef.take(events.attributeValue("ref", NameMatch::Local));
      m_target = TextTarget::Formula;
    } else if (name == "t") {
      if (isInlineString()) m_target = TextTarget::InlineText;
    }
  }

  void startRow(const RowAttributes& attributes) {
    if (auto r = attributes.r) {
      // Rows past the int range stay far beyond the sheet's limit.
      std::int64_t number = attributes.number ? *attributes.number : parseWholeNumber(*r).value_or(0);
      m_row = static_cast<int>(std::clamp<std::int64_t>(number - 1, -1, INT32_MAX));
    } else if (m_row < INT32_MAX) {
      // Producers that leave out r number their rows one after another.
      ++m_row;
    }
    m_column = -1;
    if (m_row < 0) return;
    if (auto ht = attributes.ht) {
      if (auto height = parseDecimal(*ht)) m_sheet.rowHeights[m_row] = *height;
    }
    if (auto level = attributes.outlineLevel) {
      if (auto number = parseInteger(*level); number && *number >= 1) m_sheet.rowOutlineLevels[m_row] = *number;
    }
    if (attributes.hidden == "1") m_sheet.hiddenRows.insert(m_row);
    if (attributes.collapsed == "1") m_sheet.collapsedRows.insert(m_row);
  }

  void startCell(const XmlTokenizer& events) {
    // One pass over the attributes; the first of each local name counts.
    std::optional<std::string_view> t, s, r;
    for (std::size_t i = 0; i < events.attributeCount(); ++i) {
      XmlAttribute attribute = events.attribute(i);
      std::string_view name = localName(attribute.name);
      std::optional<std::string_view>* slot = name == "t" ? &t : name == "s" ? &s : name == "r" ? &r : nullptr;
      if (slot && !*slot) *slot = attribute.value;
    }
    m_type.take(t);
    const int style = styleOf(s);
    startCell(style, referenceOf(r));
    if (events.isSelfClosing()) storeEmptyCell();
  }

  static int styleOf(std::optional<std::string_view> s) { return s ? parseInteger(*s).value_or(0) : 0; }
  static std::optional<CellIndex> referenceOf(std::optional<std::string_view> r) {
    if (!r) return std::nullopt;
    return referenceIndexOf(*r);
  }

  // A cell's state but its type, which the caller sets.
  void startCell(int style, std::optional<CellIndex> reference) {
    m_plainPending = false;
    m_value.clear();
    m_inlineText.clear();
    m_style = style;
    if (reference) {
      m_hasReference = true;
      m_index = *reference;
      m_column = m_index.column;
    } else {
      if (m_column < INT32_MAX) ++m_column;
      m_hasReference = m_row >= 0;
      if (m_hasReference) m_index = {m_row, m_column};
    }
    m_hasFormula = false;
    m_formula.clear();
    m_formulaType.present = m_formulaGroup.present = m_formulaRef.present = false;
  }

  // A cell that closes itself is stored only for its style.
  void storeEmptyCell() {
    if (m_style > 0 && m_hasReference && m_row >= 0) storeCell(m_type.view(), m_value, readPlainDigits(m_value));
  }

  void appendText(std::string_view text) {
    if (m_target == TextTarget::Value)
      m_value += text;
    else if (m_target == TextTarget::InlineText)
      m_inlineText += text;
    else if (m_target == TextTarget::Formula)
      m_formula += text;
  }

  // Made at the first styled cell: a sheet without any has no entry.
  CellStyleIndexes& styleIndexes() {
    if (!m_styleIndexes) m_styleIndexes = &m_workbook.cellStyleIndexes[m_sheet.name()];
    return *m_styleIndexes;
  }

  bool isInlineString() const { return m_type.present && m_type.text == "inlineStr"; }

  void endElement(std::string_view name) {
    if (name == "c") {
      if (m_hasReference && m_row >= 0) storeCell(m_type.view(), m_value, readPlainDigits(m_value));
      m_target = TextTarget::None;
    } else if (name == "v" || name == "f" || name == "t") {
      m_target = TextTarget::None;
    }
  }

  // number is the value's readPlainDigits.
  void storeCell(std::optional<std::string_view> type, std::string_view value,
                 const std::optional<PlainDigits>& number) {
    // A reference to row 0 names no row of the sheet.
    if (m_index.row < 0) return;
    countStoredCell();
    // Most cells have no formula and need none of its bookkeeping.
    const std::optional<std::string>& formula = m_hasFormula ? formulaOfCell() : kNoFormula;
    storeValue(type, value, number, formula, styledFormat());
  }

  void countStoredCell() {
    if (++m_storedCells > kMaxStoredCells) {
      throw ExcelFormatException(
          "The workbook holds more than " + std::to_string(kMaxStoredCells) + " cells, more than this reader accepts.",
          *m_part);
    }
  }

  // The format of the cell's style, the style noted for the sheet first.
  // A reference: a copy of the shared pointer per cell costs atomic
  // operations.
  const std::shared_ptr<const CellFormat>& styledFormat() {
    if (m_style > 0) styleIndexes().set(m_index.row, m_index.column, m_style);
    return m_style >= 0 && static_cast<std::size_t>(m_style) < m_workbook.cellFormats.size()
               ? m_workbook.cellFormats[static_cast<std::size_t>(m_style)]
               : kNoFormat;
  }

  void storeValue(std::optional<std::string_view> type, std::string_view value,
                  const std::optional<PlainDigits>& number, const std::optional<std::string>& formula,
                  const std::shared_ptr<const CellFormat>& format) {
    if (type == "s") {
      // A shared string is kept as its position and made into text on access.
      if (auto position = m_values.sharedStringPosition(value, number);
          position && m_writer.setSharedText(m_index, *position, format))
        return;
    }
    if (m_values.readsAsNumber(type, m_style, value, formula.has_value())) {
      m_writer.setNumber(m_index, readNumericValue(value, number), format);
      return;
    }
    // An inline string's text is that of its t elements, whatever v says.
    std::optional<CellContent> content = type == "inlineStr"
                                             ? m_values.contentOf(type, m_style, m_inlineText, formula)
                                             : m_values.contentOf(type, m_style, value, formula, number);
    m_writer.setCellValue(m_index, std::move(content), format);
  }

  // The formula of a cell with an f element; a shared one's taken from
  // the first cell of its group, shifted.
  const std::optional<std::string>& formulaOfCell() {
    m_cellFormula = m_formula;
    if (m_formulaType.present && m_formulaType.text == "shared" && m_formulaGroup.present) {
      if (!m_cellFormula->empty()) {
        m_masters.insert_or_assign(m_formulaGroup.text,
                                   SharedFormulaMaster{m_index.row, m_index.column, *m_cellFormula});
      } else if (auto master = m_masters.find(m_formulaGroup.text); master != m_masters.end()) {
        m_cellFormula = shiftFormula(master->second.formula, std::int64_t{m_index.row} - master->second.row,
                                     std::int64_t{m_index.column} - master->second.column);
      } else {
        m_cellFormula.reset();
      }
    }
    return m_cellFormula;
  }

  Workbook& m_workbook;
  std::size_t& m_storedCells;
  Worksheet& m_sheet;
  CellValueReader m_values;
  SheetCellWriter m_writer;
  CellStyleIndexes* m_styleIndexes = nullptr;
  std::unordered_map<std::string, SharedFormulaMaster> m_masters;

  const std::string* m_part = nullptr;
  int m_row = -1;
  int m_column = -1;
  bool m_hasReference = false;
  CellIndex m_index;
  KeptText m_type;
  int m_style = 0;
  std::string m_value;
  std::optional<std::string_view> m_plainType;
  std::string_view m_plainValue;
  bool m_plainPending = false;
  std::string m_inlineText;
  std::string m_formula;
  bool m_hasFormula = false;
  std::optional<std::string> m_cellFormula;
  KeptText m_formulaType, m_formulaGroup, m_formulaRef;
  TextTarget m_target = TextTarget::None;
};

}  // namespace

void scanSheetData(XlsxReader& reader, Worksheet& sheet, XmlTextSource& sheetData, const std::string& part) {
  SheetDataScanner(reader, sheet).scan(sheetData, part);
}

}  // namespace qv::spreadsheet
