/*
 * Copies a worksheet's print settings from its pageSetup, printOptions and pageMargins elements
 * into the sheet model. readPageSetup gathers the three into one PageSetup, with orientationOf and
 * marginsOf converting the values that need more than a plain attribute read. A sheet with none of
 * these elements keeps its pageSetup untouched.
 */
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/sheet_settings_readers.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {

namespace {

// An absent attribute equals neither word and gives no orientation, as does any other spelling,
// since case counts.
std::optional<PageOrientation> orientationOf(std::optional<std::string_view> text) {
  if (text == "landscape") return PageOrientation::landscape;
  if (text == "portrait") return PageOrientation::portrait;
  return std::nullopt;
}

// Inches; a margin that does not read takes the usual default.
PageMargins marginsOf(pugi::xml_node element) {
  // Defaults apply side by side: an element without a readable top takes 0.75 there and keeps its
  // other values.
  return PageMargins{.left = decimalAttribute(element, "left").value_or(0.7),
                     .right = decimalAttribute(element, "right").value_or(0.7),
                     .top = decimalAttribute(element, "top").value_or(0.75),
                     .bottom = decimalAttribute(element, "bottom").value_or(0.75),
                     .header = decimalAttribute(element, "header").value_or(0.3),
                     .footer = decimalAttribute(element, "footer").value_or(0.3)};
}

}  // namespace

void readPageSetup(const SheetPart& part) {
  pugi::xml_node setup = part.elements.pageSetup;
  pugi::xml_node options = part.elements.printOptions;
  pugi::xml_node margins = part.elements.pageMargins;
  // One element is enough to go on; the missing ones are then null nodes whose attributes are
  // absent.
  if (!setup && !options && !margins) return;
  // The whole value is replaced. Without a pageMargins element the margins stay empty, so the
  // defaults of marginsOf are not mistaken for margins the sheet gave.
  part.sheet.pageSetup = PageSetup{
      .orientation = orientationOf(attributeValue(setup, "orientation")),
      .paperSize = wholeAttribute(setup, "paperSize"),
      .scale = wholeAttribute(setup, "scale"),
      .fitToWidth = wholeAttribute(setup, "fitToWidth"),
      .fitToHeight = wholeAttribute(setup, "fitToHeight"),
      .centeredHorizontally = isOne(options, "horizontalCentered"),
      .centeredVertically = isOne(options, "verticalCentered"),
      .printGridLines = isOne(options, "gridLines"),
      .printHeadings = isOne(options, "headings"),
      .margins = margins ? std::optional<PageMargins>(marginsOf(margins)) : std::nullopt,
  };
}

}  // namespace qv::spreadsheet
