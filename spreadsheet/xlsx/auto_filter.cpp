/*
 * Turns a sheet's autoFilter element into the model's filter. readAutoFilter keeps the ref text as
 * the range and hands each filterColumn to filterColumnOf, which picks a builder by the child
 * element it finds. A builder gives none for a column with nothing to filter by, and that column
 * is left out while the others are kept. The sheet is changed in one assignment at the end.
 */
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/sheet_settings_readers.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {

namespace {

std::optional<FilterColumn> valueListColumn(int columnId, pugi::xml_node filters) {
  std::vector<std::string> values;
  for (pugi::xml_node filter : childElements(filters, "filter"))
    if (auto value = textAttribute(filter, "val")) values.push_back(std::move(*value));
  bool blank = isOne(filters, "blank");
  // A column that lists no values but lets blanks through is still a filter, so both must be
  // missing before it is dropped.
  if (values.empty() && !blank) return std::nullopt;
  return FilterColumn::valueList(columnId, std::move(values), blank);
}

std::optional<FilterColumn> customColumn(int columnId, pugi::xml_node customFilters) {
  std::vector<pugi::xml_node> conditions = childElements(customFilters, "customFilter");
  if (conditions.empty()) return std::nullopt;
  // A single condition counts as joined with "and" whatever the attribute says; two conditions
  // without and="1" are joined with "or".
  bool joinWithAnd = conditions.size() == 1 || isOne(customFilters, "and");
  std::optional<FilterOperator> operator2;
  std::optional<std::string> value2;
  // Conditions past the second are not read.
  if (conditions.size() >= 2) {
    operator2 = filterOperatorOf(attributeValue(conditions[1], "operator"));
    value2 = textAttribute(conditions[1], "val").value_or("");
  }
  return FilterColumn::custom(columnId, filterOperatorOf(attributeValue(conditions[0], "operator")),
                              textAttribute(conditions[0], "val").value_or(""), operator2, std::move(value2),
                              joinWithAnd);
}

FilterColumn topTenColumn(int columnId, pugi::xml_node top10) {
  // A missing or unreadable val means 10. The last argument is true for top="0" alone, so a
  // missing top attribute gives false.
  return FilterColumn::top10(columnId, decimalAttribute(top10, "val").value_or(10), isOne(top10, "percent"),
                             attributeValue(top10, "top") == "0");
}

// The first of filters, customFilters and top10 that the column holds
// decides its kind.
std::optional<FilterColumn> filterColumnOf(pugi::xml_node element) {
  auto columnId = wholeAttribute(element, "colId");
  if (!columnId) return std::nullopt;
  if (pugi::xml_node filters = childElement(element, "filters")) return valueListColumn(*columnId, filters);
  if (pugi::xml_node custom = childElement(element, "customFilters")) return customColumn(*columnId, custom);
  if (pugi::xml_node top10 = childElement(element, "top10")) return topTenColumn(*columnId, top10);
  return std::nullopt;
}

}  // namespace

void readAutoFilter(const SheetPart& part) {
  pugi::xml_node element = part.elements.autoFilter;
  if (!element) return;
  AutoFilter filter{.range = textAttribute(element, "ref")};
  for (pugi::xml_node column : childElements(element, "filterColumn"))
    if (auto read = filterColumnOf(column)) filter.columns.push_back(std::move(*read));
  part.sheet.autoFilter = std::move(filter);
}

}  // namespace qv::spreadsheet
