/*
 * Reads attributes as text, numbers and switches, and elements as colours. The number readers look
 * the attribute up first and parse its text second, so a missing attribute and an unreadable one
 * both come out as none. No state is kept between calls.
 */
#include "spreadsheet/xlsx/element_values.h"

#include "spreadsheet/model/color_resolution.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/xlsx/style_elements.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {

std::optional<std::string> textAttribute(pugi::xml_node element, std::string_view name, NameMatch match) {
  auto value = attributeValue(element, name, match);
  if (!value) return std::nullopt;
  // Copied, because the view points to text that the caller may not keep.
  return std::string(*value);
}

std::optional<int> wholeAttribute(pugi::xml_node element, std::string_view name, NameMatch match) {
  auto value = attributeValue(element, name, match);
  return value ? parseInteger(*value) : std::nullopt;
}

std::optional<double> decimalAttribute(pugi::xml_node element, std::string_view name, NameMatch match) {
  auto value = attributeValue(element, name, match);
  return value ? parseDecimal(*value) : std::nullopt;
}

// An absent attribute equals no text, so the switch is off; so is one written "true".
bool isOne(pugi::xml_node element, std::string_view name) { return attributeValue(element, name) == "1"; }

// An absent attribute differs from "0", so the switch is on.
bool isNotZero(pugi::xml_node element, std::string_view name) { return attributeValue(element, name) != "0"; }

std::string_view trimmed(std::string_view text) {
  const std::string_view blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // The result is a view into the caller's text: for " a b " it starts at 1 and has length 3 - 1 +
  // 1 = 3.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<SheetColor> sheetColorOf(const Workbook& workbook, pugi::xml_node element) {
  if (!element) return std::nullopt;
  auto hex = colorHexOf(workbook, colorElementOf(element));
  if (!hex) return std::nullopt;
  return SheetColor(std::move(*hex));
}

}  // namespace qv::spreadsheet
