#include "spreadsheet/xlsx/sheet_data_scan.h"

#include "spreadsheet/formula/a1_reference.h"
#include "spreadsheet/formula/formula_shift.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/cell_store.h"
#include "spreadsheet/xlsx/cell_value_reader.h"
#include "spreadsheet/xlsx/serial_dates.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace qv::spreadsheet {

namespace {

enum class TextTarget { None, Value, Formula };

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

class SheetDataScanner {
public:
    SheetDataScanner(XlsxReader& reader, Worksheet& sheet)
        : workbook_(reader.workbook),
          storedCells_(reader.storedCells),
          sheet_(sheet),
          values_(reader),
          writer_(sheet),
          styleIndexes_(reader.workbook.cellStyleIndexes[sheet.name()]) {}

    void scan(std::string_view text, const std::string& part) {
        part_ = &part;
        XmlTokenizer events(text, part);
        for (XmlEventKind kind = events.next(); kind != XmlEventKind::EndOfDocument; kind = events.next()) {
            if (kind == XmlEventKind::StartElement) startElement(events);
            else if (kind == XmlEventKind::Text) appendText(events.text());
            else if (kind == XmlEventKind::EndElement) endElement(events.localName());
        }
    }

private:
    void startElement(const XmlTokenizer& events) {
        std::string_view name = events.localName();
        if (name == "c") {
            startCell(events);
        } else if (name == "row") {
            startRow(events);
        } else if (name == "v") {
            value_.clear();
            target_ = TextTarget::Value;
        } else if (name == "f") {
            hasFormula_ = true;
            formula_.clear();
            formulaType_.take(events.attributeValue("t", NameMatch::Local));
            formulaGroup_.take(events.attributeValue("si", NameMatch::Local));
            formulaRef_.take(events.attributeValue("ref", NameMatch::Local));
            target_ = TextTarget::Formula;
        } else if (name == "t") {
            if (type_.present && type_.text == "inlineStr") target_ = TextTarget::Value;
        }
    }

    void startRow(const XmlTokenizer& events) {
        if (auto r = events.attributeValue("r", NameMatch::Local)) {
            // Rows past the int range stay far beyond the sheet's limit.
            std::int64_t number = parseWholeNumber(*r).value_or(0);
            row_ = static_cast<int>(std::clamp<std::int64_t>(number - 1, -1, INT32_MAX));
        }
        column_ = -1;
        if (row_ < 0) return;
        if (auto ht = events.attributeValue("ht", NameMatch::Local)) {
            if (auto height = parseDecimal(*ht)) sheet_.rowHeights[row_] = *height;
        }
        if (auto level = events.attributeValue("outlineLevel", NameMatch::Local)) {
            if (auto number = parseInteger(*level); number && *number >= 1) sheet_.rowOutlineLevels[row_] = *number;
        }
        if (events.attributeValue("hidden", NameMatch::Local) == "1") sheet_.hiddenRows.insert(row_);
        if (events.attributeValue("collapsed", NameMatch::Local) == "1") sheet_.collapsedRows.insert(row_);
    }

    void startCell(const XmlTokenizer& events) {
        value_.clear();
        type_.take(events.attributeValue("t", NameMatch::Local));
        auto s = events.attributeValue("s", NameMatch::Local);
        style_ = s ? parseInteger(*s).value_or(0) : 0;
        if (auto r = events.attributeValue("r", NameMatch::Local)) {
            hasReference_ = true;
            index_ = cellIndexOf(*r);
            column_ = index_.column;
        } else {
            if (column_ < INT32_MAX) ++column_;
            hasReference_ = row_ >= 0;
            if (hasReference_) index_ = {row_, column_};
        }
        hasFormula_ = false;
        formula_.clear();
        formulaType_.present = formulaGroup_.present = formulaRef_.present = false;
        if (events.isSelfClosing() && style_ > 0 && hasReference_ && row_ >= 0) storeCell();
    }

    void appendText(std::string_view text) {
        if (target_ == TextTarget::Value) value_ += text;
        else if (target_ == TextTarget::Formula) formula_ += text;
    }

    void endElement(std::string_view name) {
        if (name == "c") {
            if (hasReference_ && row_ >= 0) storeCell();
            target_ = TextTarget::None;
        } else if (name == "v" || name == "f" || name == "t") {
            target_ = TextTarget::None;
        }
    }

    void storeCell() {
        if (++storedCells_ > kMaxStoredCells) {
            throw ExcelFormatException("The workbook holds more than " + std::to_string(kMaxStoredCells) +
                                           " cells, more than this reader accepts.",
                                       *part_);
        }
        std::optional<std::string> formula;
        if (hasFormula_) formula = formula_;
        if (formulaType_.present && formulaType_.text == "shared" && formulaGroup_.present) {
            if (formula && !formula->empty()) {
                masters_.insert_or_assign(formulaGroup_.text, SharedFormulaMaster{index_.row, index_.column, *formula});
            } else if (auto master = masters_.find(formulaGroup_.text); master != masters_.end()) {
                formula = shiftFormula(master->second.formula, std::int64_t{index_.row} - master->second.row,
                                       std::int64_t{index_.column} - master->second.column);
            } else {
                formula.reset();
            }
        }
        if (style_ > 0) styleIndexes_.set(index_.row, index_.column, style_);
        std::optional<CellContent> content = values_.contentOf(type_.view(), style_, value_, formula);
        std::shared_ptr<const CellFormat> format;
        if (style_ >= 0 && static_cast<std::size_t>(style_) < workbook_.cellFormats.size())
            format = workbook_.cellFormats[static_cast<std::size_t>(style_)];
        writer_.setCellValue(index_, std::move(content), std::move(format));
    }

    Workbook& workbook_;
    std::size_t& storedCells_;
    Worksheet& sheet_;
    CellValueReader values_;
    SheetCellWriter writer_;
    CellStyleIndexes& styleIndexes_;
    std::unordered_map<std::string, SharedFormulaMaster> masters_;

    const std::string* part_ = nullptr;
    int row_ = -1;
    int column_ = -1;
    bool hasReference_ = false;
    CellIndex index_;
    KeptText type_;
    int style_ = 0;
    std::string value_;
    std::string formula_;
    bool hasFormula_ = false;
    KeptText formulaType_, formulaGroup_, formulaRef_;
    TextTarget target_ = TextTarget::None;
};

}  // namespace

void scanSheetData(XlsxReader& reader, Worksheet& sheet, std::string_view sheetData, const std::string& part) {
    SheetDataScanner(reader, sheet).scan(sheetData, part);
}

}  // namespace qv::spreadsheet
