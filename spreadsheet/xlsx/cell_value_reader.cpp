#include "spreadsheet/xlsx/cell_value_reader.h"

#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

namespace qv::spreadsheet {

namespace {

std::optional<std::string> valueOrNone(std::string_view value) {
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

}  // namespace

CellValueReader::CellValueReader(XlsxReader& reader)
    : workbook_(reader.workbook),
      strings_(reader.sharedStrings),
      dateSystem_(reader.date1904 ? DateSystem::Base1904 : DateSystem::Base1900) {}

std::optional<CellContent> CellValueReader::contentOf(std::optional<std::string_view> type, int styleIndex,
                                                      std::string_view value,
                                                      const std::optional<std::string>& formula) {
    if (type == "s") {
        auto position = parseWholeNumber(value);
        if (!position || *position < 0 || static_cast<std::uint64_t>(*position) >= strings_.size()) return std::nullopt;
        return TextContent{toStyledText(strings_[static_cast<std::size_t>(*position)])};
    }
    if (type == "d") return isoDateContent(value, formula);
    if (type == "inlineStr") return TextContent{StyledText(std::string(value))};
    if (formula) return FormulaContent{*formula, valueOrNone(value)};
    if (type == "b") return BooleanContent{value == "1"};
    if (type == "e") return ErrorContent{std::string(value)};
    if (type == "str") return TextContent{StyledText(std::string(value))};

    if (value.empty()) return std::nullopt;
    if (styleIndex < 1) return readNumericValue(value);
    switch (groupOf(styleIndex)) {
        case NumFormatGroup::Numeric: return readNumericValue(value);
        case NumFormatGroup::DateTime:
        case NumFormatGroup::Time: return readDateTimeValue(value, dateSystem_);
    }
    return readNumericValue(value);
}

NumFormatGroup CellValueReader::groupOf(int styleIndex) {
    auto index = static_cast<std::size_t>(styleIndex);
    if (index >= groups_.size()) {
        // Bounded by the styles part, not by the cell's index.
        if (index >= workbook_.cellFormatNumFmtIds.size()) return NumFormatGroup::Numeric;
        groups_.resize(workbook_.cellFormatNumFmtIds.size());
    }
    if (!groups_[index]) {
        auto format = workbook_.numberFormats.formatById(workbook_.cellFormatNumFmtIds[index]);
        groups_[index] = format ? format->group() : NumFormatGroup::Numeric;
    }
    return *groups_[index];
}

std::optional<CellContent> cellContentOf(XlsxReader& reader, std::optional<std::string_view> type, int styleIndex,
                                         std::string_view value, const std::optional<std::string>& formula) {
    return CellValueReader(reader).contentOf(type, styleIndex, value, formula);
}

}  // namespace qv::spreadsheet
