/*
 * Reads style attributes leniently: a missing or odd value turns into a default instead of an
 * error. Colour attributes are gathered as written and resolved elsewhere.
 */
#include "spreadsheet/xlsx/style_elements.h"

#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>
#include <string>

namespace qv::spreadsheet {

namespace {

// Folds the case of the first text alone, so the second must be given in lower case. Texts of
// different length are unequal.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

}  // namespace

int intAttribute(pugi::xml_node element, std::string_view name) {
  auto value = attributeValue(element, name);
  if (!value) return 0;
  // The integer is tried before the word, so "2" stays 2 and is not reduced to a flag; callers
  // that want a flag compare with 1.
  if (auto number = parseInteger(*value)) return *number;
  return equalsIgnoringCase(*value, "true") ? 1 : 0;
}

std::optional<std::string_view> childAttribute(pugi::xml_node element, std::string_view childName,
                                               std::string_view attribute) {
  pugi::xml_node child = childElement(element, childName);
  if (!child) return std::nullopt;
  return attributeValue(child, attribute);
}

bool flagValue(std::string_view text) {
  text = trimmed(text);
  // Anything else is true, so "1", "on" and an empty text all switch the flag on.
  return !(equalsIgnoringCase(text, "false") || text == "0");
}

bool childFlag(pugi::xml_node element, std::string_view childName) {
  pugi::xml_node child = childElement(element, childName);
  if (!child) return false;
  auto value = attributeValue(child, "val");
  return !value || flagValue(*value);
}

ColorElement colorElementOf(pugi::xml_node element) {
  return ColorElement{.rgb = textAttribute(element, "rgb"),
                      .theme = textAttribute(element, "theme"),
                      .tint = textAttribute(element, "tint"),
                      .indexed = textAttribute(element, "indexed")};
}

}  // namespace qv::spreadsheet
