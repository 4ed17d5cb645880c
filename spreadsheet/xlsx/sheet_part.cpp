/*
 * Walks a parsed sheet document depth first without recursion and files its elements by name into
 * single slots or lists, which therefore keep document order. The results are pugixml handles into
 * the document, so they are usable only while it lives.
 */
#include "spreadsheet/xlsx/sheet_part.h"

#include "spreadsheet/xml/xml_names.h"

namespace qv::spreadsheet {

namespace {

// The element after the node in document order, staying below top.
pugi::xml_node nextElement(pugi::xml_node node, pugi::xml_node top) {
  // The node must be top or lie below it, as the climb stops only at top or at a sibling.
  do {
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      // In a do loop this jumps to the type test: in <a>text<b/></a>, the step from a lands on the
      // text, fails the test and goes on to b.
      continue;
    }
    while (node != top && !node.next_sibling()) node = node.parent();
    if (node == top) return {};
    node = node.next_sibling();
  } while (node.type() != pugi::node_element);
  return node;
}

}  // namespace

SheetElements sheetElementsOf(pugi::xml_node document) {
  SheetElements elements;
  // An unset slot is a null node, which tests false, so a later duplicate changes nothing.
  auto keepFirst = [](pugi::xml_node& slot, pugi::xml_node element) {
    if (!slot) slot = element;
  };
  for (pugi::xml_node element = nextElement(document, document); element; element = nextElement(element, document)) {
    // Names match with any prefix included, except in the last test, which compares the local
    // name.
    std::string_view name = element.name();
    if (name == "dataValidations")
      keepFirst(elements.dataValidations, element);
    else if (name == "sheetView")
      keepFirst(elements.sheetView, element);
    else if (name == "autoFilter")
      keepFirst(elements.autoFilter, element);
    else if (name == "sheetProtection")
      keepFirst(elements.sheetProtection, element);
    else if (name == "sheetPr")
      keepFirst(elements.sheetProperties, element);
    else if (name == "pageSetup")
      keepFirst(elements.pageSetup, element);
    else if (name == "printOptions")
      keepFirst(elements.printOptions, element);
    else if (name == "pageMargins")
      keepFirst(elements.pageMargins, element);
    else if (name == "hyperlinks")
      keepFirst(elements.hyperlinks, element);
    else if (name == "rowBreaks")
      keepFirst(elements.rowBreaks, element);
    else if (name == "colBreaks")
      keepFirst(elements.columnBreaks, element);
    else if (name == "headerFooter")
      keepFirst(elements.headerFooter, element);
    else if (name == "sheetData")
      keepFirst(elements.sheetData, element);
    else if (name == "col")
      elements.columns.push_back(element);
    else if (name == "mergeCell")
      elements.mergeCells.push_back(element);
    else if (name == "conditionalFormatting")
      elements.conditionalFormattings.push_back(element);
    else if (localName(name) == "sparklineGroup")
      elements.sparklineGroups.push_back(element);
  }
  return elements;
}

}  // namespace qv::spreadsheet
