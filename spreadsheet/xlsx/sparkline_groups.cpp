/*
 * Turns the sparkline group elements already found for a sheet into groups in the worksheet. For
 * each group the pairs of data range and target cell are gathered first; the colours, marks and
 * line weight are read once at least one pair is complete. The finished group is then appended to
 * the sheet's list, in the order of the elements.
 */
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/sheet_settings_readers.h"
#include "spreadsheet/xml/xml_queries.h"

// Sparklines live in an extension block of their own namespace, so their
// elements are matched by local name under whatever prefix.
namespace qv::spreadsheet {

namespace {

// A missing child and an empty one both come out as none, so the caller needs a single test for
// either.
std::optional<std::string> childTextOrNone(pugi::xml_node element, std::string_view name) {
  pugi::xml_node child = childElement(element, name, NameMatch::Local);
  if (!child) return std::nullopt;
  std::string text = innerText(child);
  if (text.empty()) return std::nullopt;
  return text;
}

// Line is the fallback for an unknown type and for a group that writes none.
SparklineKind sparklineKindOf(std::optional<std::string_view> text) {
  if (text == "column") return SparklineKind::column;
  if (text == "stacked") return SparklineKind::stacked;
  return SparklineKind::line;
}

}  // namespace

void readSparklineGroups(const SheetPart& part) {
  const Workbook& workbook = part.sheet.workbook();
  for (pugi::xml_node group : part.elements.sparklineGroups) {
    std::vector<Sparkline> sparklines;
    for (pugi::xml_node sparkline : descendantElements(group, "sparkline", NameMatch::Local)) {
      auto data = childTextOrNone(sparkline, "f");
      auto target = childTextOrNone(sparkline, "sqref");
      // Both halves are needed: a range without a target, or a target without a range, drops that
      // sparkline and leaves its neighbours.
      if (data && target) sparklines.push_back(Sparkline{std::move(*data), std::move(*target)});
    }
    // Checked before the styling, so a group without a usable sparkline never reaches the sheet,
    // whatever colours it has.
    if (sparklines.empty()) continue;
    // Looks among the group's own children; a colour that is absent or cannot be resolved stays
    // unset.
    auto color = [&](std::string_view name) {
      return sheetColorOf(workbook, childElement(group, name, NameMatch::Local));
    };
    part.sheet.sparklineGroups.push_back(SparklineGroup{
        .kind = sparklineKindOf(attributeValue(group, "type")),
        .seriesColor = color("colorSeries"),
        .negativeColor = color("colorNegative"),
        .markersColor = color("colorMarkers"),
        .highColor = color("colorHigh"),
        .lowColor = color("colorLow"),
        .firstColor = color("colorFirst"),
        .lastColor = color("colorLast"),
        .showMarkers = isOne(group, "markers"),
        .showHigh = isOne(group, "high"),
        .showLow = isOne(group, "low"),
        .showFirst = isOne(group, "first"),
        .showLast = isOne(group, "last"),
        .showNegative = isOne(group, "negative"),
        .lineWeight = decimalAttribute(group, "lineWeight"),
        .sparklines = std::move(sparklines),
    });
  }
}

}  // namespace qv::spreadsheet
