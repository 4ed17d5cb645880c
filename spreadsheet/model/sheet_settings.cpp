/*
 * Prints validation and conditional formatting rules, and builds and compares filter columns. The
 * three factories fill the members their kind uses and leave the others at the header's defaults,
 * which lets operator== compare the same members whatever the kind.
 */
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
  // Checked before the column is built, so a refused call leaves no partly filled object.
  if (values.empty() && !blank) throw std::invalid_argument("values: must not be empty");
  FilterColumn column(FilterColumnType::valueList, columnId);
  column.m_values = std::move(values);
  column.m_blank = blank;
  return column;
}

FilterColumn FilterColumn::custom(int columnId, FilterOperator operator1, std::string value1,
                                  std::optional<FilterOperator> operator2, std::optional<std::string> value2,
                                  bool joinWithAnd) {
  // The check runs one way: a value 2 without an operator 2 is kept and still counts in
  // operator==.
  if (operator2 && !value2) throw std::invalid_argument("value2: must be provided when operator2 is set");
  FilterColumn column(FilterColumnType::custom, columnId);
  column.m_operator1 = operator1;
  column.m_value1 = std::move(value1);
  column.m_operator2 = operator2;
  column.m_value2 = std::move(value2);
  column.m_and = joinWithAnd;
  return column;
}

FilterColumn FilterColumn::top10(int columnId, double count, bool percent, bool bottom) {
  FilterColumn column(FilterColumnType::top10, columnId);
  column.m_topCount = count;
  column.m_percent = percent;
  column.m_bottom = bottom;
  return column;
}

bool FilterColumn::operator==(const FilterColumn& other) const {
  // Ties references, so no list or text is copied. The and-switch is left out here because it
  // counts conditionally; a new member must be added to this list to take part in equality.
  auto fields = [](const FilterColumn& c) {
    return std::tie(c.m_kind, c.m_columnId, c.m_values, c.m_blank, c.m_operator1, c.m_value1, c.m_operator2, c.m_value2,
                    c.m_topCount, c.m_percent, c.m_bottom);
  };
  if (fields(*this) != fields(other)) return false;
  // Operator 2 is already known to match on both sides, so testing this side's is enough.
  return !m_operator2 || m_and == other.m_and;
}

}  // namespace qv::spreadsheet
