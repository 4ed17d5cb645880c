/*
 * Turns the rules of a sheet's conditional formatting blocks into ConditionalFormat records,
 * appended in file order. readConditionalFormats walks the blocks and hands each typed rule to
 * ruleOf, which looks for every setting whatever the rule's type, so the type decides nothing
 * here. iconSetOf reads the nested icon set.
 */
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/sheet_settings_readers.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {

namespace {

IconSet iconSetOf(pugi::xml_node element) {
  IconSet icons{.name = textAttribute(element, "iconSet"),
                .reverse = isOne(element, "reverse"),
                .showValue = isNotZero(element, "showValue")};
  // A point without a readable number counts as 0 and keeps its place: 0, unreadable, 67 gives 0,
  // 0, 67.
  for (pugi::xml_node point : childElements(element, "cfvo"))
    icons.values.push_back(decimalAttribute(point, "val").value_or(0));
  return icons;
}

ConditionalFormat ruleOf(const Workbook& workbook, pugi::xml_node rule, std::string type, std::string ranges) {
  ConditionalFormat format{.ruleType = std::move(type), .rangeText = std::move(ranges)};
  for (pugi::xml_node formula : childElements(rule, "formula")) format.formulas.push_back(innerText(formula));
  if (pugi::xml_node scale = childElement(rule, "colorScale")) {
    // An unreadable colour keeps its place, so the list matches the points.
    std::vector<SheetColor> colors;
    for (pugi::xml_node color : childElements(scale, "color"))
      colors.push_back(sheetColorOf(workbook, color).value_or(SheetColor::none()));
    format.colorScaleColors = std::move(colors);
    // Counted from the points, not the colours, so the two can differ: two cfvo and three color
    // elements give a count of 2 beside three colours.
    format.colorScalePointCount = static_cast<int>(childElements(scale, "cfvo").size());
  }
  // A bar colour that is there but unreadable becomes none(); without a bar the field stays
  // untouched.
  if (pugi::xml_node color = childElement(childElement(rule, "dataBar"), "color"))
    format.dataBarColor = sheetColorOf(workbook, color).value_or(SheetColor::none());
  format.formatId = wholeAttribute(rule, "dxfId");
  if (pugi::xml_node icons = childElement(rule, "iconSet")) format.iconSet = iconSetOf(icons);
  format.rank = wholeAttribute(rule, "rank");
  format.standardDeviations = wholeAttribute(rule, "stdDev");
  format.op = textAttribute(rule, "operator");
  format.text = textAttribute(rule, "text");
  format.timePeriod = textAttribute(rule, "timePeriod");
  format.percent = isOne(rule, "percent");
  format.bottom = isOne(rule, "bottom");
  format.equalAverage = isOne(rule, "equalAverage");
  // The file format takes this flag as set when it is absent, unlike the three above, hence
  // isNotZero.
  format.aboveAverage = isNotZero(rule, "aboveAverage");
  return format;
}

}  // namespace

void readConditionalFormats(const SheetPart& part) {
  const Workbook& workbook = part.sheet.workbook();
  for (pugi::xml_node block : part.elements.conditionalFormattings) {
    auto ranges = attributeValue(block, "sqref");
    if (!ranges || ranges->empty()) continue;
    for (pugi::xml_node rule : childElements(block, "cfRule")) {
      auto type = attributeValue(rule, "type");
      if (!type) continue;
      // Every rule of a block gets its own copy of the whole range text, as "A1:A5 C1:C5",
      // unsplit.
      part.sheet.conditionalFormats.push_back(ruleOf(workbook, rule, std::string(*type), std::string(*ranges)));
    }
  }
}

}  // namespace qv::spreadsheet
