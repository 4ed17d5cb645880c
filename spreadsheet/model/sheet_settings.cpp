#include "spreadsheet/model/sheet_settings.h"

#include <stdexcept>
#include <tuple>

namespace qv::spreadsheet {

std::string ConditionalFormat::toString() const { return "ConditionalFormat(" + ruleType + ", " + rangeText + ")"; }

std::string DataValidation::toString() const {
    std::string printed = "DataValidation(" + valueName(type);
    if (formula1) printed += ", formula1: " + *formula1;
    if (formula2) printed += ", formula2: " + *formula2;
    return printed + ")";
}

FilterColumn FilterColumn::valueList(int columnId, std::vector<std::string> values, bool blank) {
    if (values.empty() && !blank) throw std::invalid_argument("values: must not be empty");
    FilterColumn column(FilterColumnType::valueList, columnId);
    column.values_ = std::move(values);
    column.blank_ = blank;
    return column;
}

FilterColumn FilterColumn::custom(int columnId, FilterOperator operator1, std::string value1,
                                  std::optional<FilterOperator> operator2, std::optional<std::string> value2,
                                  bool joinWithAnd) {
    if (operator2 && !value2) throw std::invalid_argument("value2: must be provided when operator2 is set");
    FilterColumn column(FilterColumnType::custom, columnId);
    column.operator1_ = operator1;
    column.value1_ = std::move(value1);
    column.operator2_ = operator2;
    column.value2_ = std::move(value2);
    column.and_ = joinWithAnd;
    return column;
}

FilterColumn FilterColumn::top10(int columnId, double count, bool percent, bool bottom) {
    FilterColumn column(FilterColumnType::top10, columnId);
    column.topCount_ = count;
    column.percent_ = percent;
    column.bottom_ = bottom;
    return column;
}

bool FilterColumn::operator==(const FilterColumn& other) const {
    auto fields = [](const FilterColumn& c) {
        return std::tie(c.kind_, c.columnId_, c.values_, c.blank_, c.operator1_, c.value1_, c.operator2_, c.value2_,
                        c.topCount_, c.percent_, c.bottom_);
    };
    if (fields(*this) != fields(other)) return false;
    return !operator2_ || and_ == other.and_;
}

}  // namespace qv::spreadsheet
