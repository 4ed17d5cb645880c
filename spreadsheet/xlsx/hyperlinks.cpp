/*
 * Fills the sheet's hyperlinks, keyed by cell reference. The sheet's relationships must be loaded
 * before, as they are indexed by id here and then looked up for each element.
 */
#include "spreadsheet/xlsx/hyperlinks.h"

#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/sheet_part.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {

void readHyperlinks(const SheetPart& part) {
  pugi::xml_node list = part.elements.hyperlinks;
  if (!list) return;
  Worksheet* sheet = &part.sheet;
  std::unordered_map<std::string_view, const SheetRelationship*> relationships;
  // Keys and pointers lead into the sheet's relationships, which must stay unchanged while the map
  // is used.
  for (const SheetRelationship& relationship : sheet->relationships) relationships[relationship.id] = &relationship;

  for (pugi::xml_node element : childElements(list, "hyperlink")) {
    auto ref = attributeValue(element, "ref");
    if (!ref || ref->empty()) continue;
    auto id = attributeValue(element, "r:id");
    if (!id) id = attributeValue(element, "id");
    Hyperlink link{.location = textAttribute(element, "location"),
                   .display = textAttribute(element, "display"),
                   .tooltip = textAttribute(element, "tooltip")};
    auto relationship = id ? relationships.find(*id) : relationships.end();
    // An external link keeps its location beside the url. Any other element needs a location of
    // its own, or it is left out.
    if (relationship != relationships.end() && relationship->second->targetMode == "External") {
      link.url = relationship->second->target;
    } else if (!link.location) {
      continue;
    }
    // A later element for the same ref replaces the earlier one.
    sheet->hyperlinks.insert_or_assign(std::string(*ref), std::move(link));
  }
}

}  // namespace qv::spreadsheet
