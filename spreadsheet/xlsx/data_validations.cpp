/*
 * Reads a sheet's data validation rules into a map keyed by their range text, and turns the file
 * format's words into enum values. readDataValidations passes each element with ranges to
 * validationOf, which gathers the attributes and formula children. The lookups for types,
 * validation operators and filter operators share valueNamed, and each supplies its own fallback
 * for a word that is absent or unknown.
 */
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/sheet_settings_readers.h"
#include "spreadsheet/xml/xml_queries.h"

#include <array>
#include <utility>

namespace qv::spreadsheet {

namespace {

// Scans the table for an exact, case-sensitive match: "List" does not find "list". Absent text and
// an unknown word both give nullopt, so callers cannot tell them apart.
template <typename Value, std::size_t Count>
std::optional<Value> valueNamed(const std::array<std::pair<std::string_view, Value>, Count>& table,
                                std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  for (const auto& [name, value] : table)
    if (name == *text) return value;
  return std::nullopt;
}

// Keeps a missing child apart from an empty one: the first gives nullopt, the second a string.
std::optional<std::string> childText(pugi::xml_node element, std::string_view name) {
  pugi::xml_node child = childElement(element, name);
  if (!child) return std::nullopt;
  return innerText(child);
}

// Anything but the two words tested, absent text included, gives stop.
DataValidationErrorStyle errorStyleOf(std::optional<std::string_view> text) {
  if (text == "warning") return DataValidationErrorStyle::warning;
  if (text == "information") return DataValidationErrorStyle::information;
  return DataValidationErrorStyle::stop;
}

// Fields are read independently of each other: formula2 is kept whatever the operator, and
// formulas stay as text.
DataValidation validationOf(pugi::xml_node element) {
  return DataValidation{
      .type = validationTypeOf(attributeValue(element, "type")),
      .op = validationOperatorOf(attributeValue(element, "operator")),
      .formula1 = childText(element, "formula1"),
      .formula2 = childText(element, "formula2"),
      .allowBlank = isOne(element, "allowBlank"),
      // The file's switch hides the in-cell list when set.
      .showDropDown = !isOne(element, "showDropDown"),
      .showErrorMessage = isOne(element, "showErrorMessage"),
      .errorStyle = errorStyleOf(attributeValue(element, "errorStyle")),
      .prompt = textAttribute(element, "prompt"),
      .promptTitle = textAttribute(element, "promptTitle"),
      .error = textAttribute(element, "error"),
      .errorTitle = textAttribute(element, "errorTitle"),
  };
}

}  // namespace

DataValidationType validationTypeOf(std::optional<std::string_view> text) {
  // The array size must equal the number of rows. A larger one would leave an entry with an empty
  // name, which an empty attribute would match.
  static constexpr std::array<std::pair<std::string_view, DataValidationType>, 7> kTypes{{
      {"whole", DataValidationType::whole},
      {"decimal", DataValidationType::decimal},
      {"list", DataValidationType::list},
      {"date", DataValidationType::date},
      {"time", DataValidationType::time},
      {"textLength", DataValidationType::textLength},
      {"custom", DataValidationType::custom},
  }};
  return valueNamed(kTypes, text).value_or(DataValidationType::none);
}

// "between" has no row because the fallback yields it, so an unknown word also reads as between.
DataValidationOperator validationOperatorOf(std::optional<std::string_view> text) {
  static constexpr std::array<std::pair<std::string_view, DataValidationOperator>, 7> kOperators{{
      {"notBetween", DataValidationOperator::notBetween},
      {"equal", DataValidationOperator::equal},
      {"notEqual", DataValidationOperator::notEqual},
      {"greaterThan", DataValidationOperator::greaterThan},
      {"lessThan", DataValidationOperator::lessThan},
      {"greaterThanOrEqual", DataValidationOperator::greaterThanOrEqual},
      {"lessThanOrEqual", DataValidationOperator::lessThanOrEqual},
  }};
  return valueNamed(kOperators, text).value_or(DataValidationOperator::between);
}

// The fallback here is equal, and the table has no range operators: "between" gives equal, not
// what validationOperatorOf makes of it.
FilterOperator filterOperatorOf(std::optional<std::string_view> text) {
  static constexpr std::array<std::pair<std::string_view, FilterOperator>, 5> kOperators{{
      {"notEqual", FilterOperator::notEqual},
      {"greaterThan", FilterOperator::greaterThan},
      {"greaterThanOrEqual", FilterOperator::greaterThanOrEqual},
      {"lessThan", FilterOperator::lessThan},
      {"lessThanOrEqual", FilterOperator::lessThanOrEqual},
  }};
  return valueNamed(kOperators, text).value_or(FilterOperator::equal);
}

void readDataValidations(const SheetPart& part) {
  pugi::xml_node list = part.elements.dataValidations;
  for (pugi::xml_node element : childElements(list, "dataValidation")) {
    auto ranges = attributeValue(element, "sqref");
    // The range text is the key, so a rule without it is skipped. The text is not normalized:
    // "A1:A3 C1" and "C1 A1:A3" are two keys.
    if (!ranges || ranges->empty()) continue;
    // Several ranges written in one sqref stay one key; a later rule for
    // the same text replaces the earlier one.
    part.sheet.dataValidations.insert_or_assign(std::string(*ranges), validationOf(element));
  }
}

}  // namespace qv::spreadsheet
