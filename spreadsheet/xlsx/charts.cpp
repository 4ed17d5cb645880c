/*
 * Reads a chart part's XML into a Chart. readChart finds the chart and its plot area, takes the
 * type from the first chart element, then reads titles and series, and gives none when the type is
 * unknown or no series has values. The type is settled first because it decides which axes and
 * which series children are read. Options such as grouping, legend and data labels follow once the
 * chart is known to be kept, with defaults for absent or unknown texts.
 */
#include "spreadsheet/xlsx/charts.h"

#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xml/xml_queries.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace qv::spreadsheet {

namespace {

// Matches by local name, so the namespace prefix in the document does not matter. The element may
// be an empty node, as when readAxisTitles asks for the title of an axis that is not there.
pugi::xml_node child(pugi::xml_node element, std::string_view name) {
  return childElement(element, name, NameMatch::Local);
}

// The val attribute of the element's first child of that name.
std::optional<std::string_view> childVal(pugi::xml_node element, std::string_view name) {
  return attributeValue(child(element, name), "val", NameMatch::Local);
}

// The texts of every t element below the element, joined.
std::string richTextOf(pugi::xml_node element) {
  // Nothing is put between the pieces: "Sales " and "2024" give "Sales 2024", and texts of
  // separate paragraphs run together as well.
  std::string text;
  for (pugi::xml_node run : descendantElements(element, "t", NameMatch::Local)) text += innerText(run);
  return text;
}

// A title element without any text gives an empty string, which differs from none, the answer when
// there is no title element.
std::optional<std::string> titleOf(pugi::xml_node element) {
  pugi::xml_node title = child(element, "title");
  if (!title) return std::nullopt;
  return richTextOf(title);
}

// The formula text of the first inner element below the series' child of
// that name, trimmed; none when empty.
std::optional<std::string> seriesReference(pugi::xml_node series, std::string_view childName,
                                           std::string_view innerName = "f") {
  pugi::xml_node inner = firstDescendant(child(series, childName), innerName, NameMatch::Local);
  if (!inner) return std::nullopt;
  std::string text(trimmed(innerText(inner)));
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<ChartType> chartTypeOf(pugi::xml_node chartType) {
  static constexpr std::array<std::pair<std::string_view, ChartType>, 9> kTypes{{
      {"lineChart", ChartType::line},
      {"areaChart", ChartType::area},
      {"pieChart", ChartType::pie},
      {"doughnutChart", ChartType::doughnut},
      {"scatterChart", ChartType::scatter},
      {"radarChart", ChartType::radar},
      {"bubbleChart", ChartType::bubble},
      {"stockChart", ChartType::stock},
      {"ofPieChart", ChartType::ofPie},
  }};
  std::string_view name = localName(chartType.name());
  // A bar chart without a direction stands upright.
  if (name == "barChart") return childVal(chartType, "barDir") == "bar" ? ChartType::bar : ChartType::column;
  for (const auto& [typeName, type] : kTypes)
    if (name == typeName) return type;
  // A name can end with "Chart" and still be missing from the table, as "line3DChart" is;
  // readChart then gives up the whole chart.
  return std::nullopt;
}

// The first child of the plot area whose name ends with "Chart": the first
// type of a combination chart decides alone.
pugi::xml_node chartTypeElement(pugi::xml_node plotArea) {
  for (pugi::xml_node element : plotArea.children())
    if (element.type() == pugi::node_element && localName(element.name()).ends_with("Chart")) return element;
  return {};
}

// Types for which this holds have two valAx elements in place of a catAx and a valAx, and series
// with xVal and yVal in place of cat and val. readAxisTitles and readSeries both rely on it.
bool hasValueAxes(ChartType type) { return type == ChartType::scatter || type == ChartType::bubble; }

ChartGrouping groupingOf(std::optional<std::string_view> text) {
  if (text == "stacked") return ChartGrouping::stacked;
  if (text == "percentStacked") return ChartGrouping::percentStacked;
  if (text == "standard") return ChartGrouping::standard;
  // Reached for a missing grouping as well, so a pie chart, which has no such element, also ends
  // up as clustered.
  return ChartGrouping::clustered;
}

LegendPosition legendPositionOf(std::optional<std::string_view> text) {
  if (text == "l") return LegendPosition::left;
  if (text == "t") return LegendPosition::top;
  if (text == "b") return LegendPosition::bottom;
  return LegendPosition::right;
}

RadarStyle radarStyleOf(std::optional<std::string_view> text) {
  if (text == "standard") return RadarStyle::standard;
  if (text == "filled") return RadarStyle::filled;
  return RadarStyle::marker;
}

void readAxisTitles(Chart& chart, pugi::xml_node plotArea) {
  if (hasValueAxes(chart.type)) {
    // Both axes have the same element name here, so their order in the document decides which
    // title is first.
    std::vector<pugi::xml_node> axes = childElements(plotArea, "valAx", NameMatch::Local);
    if (!axes.empty()) chart.firstAxisTitle = titleOf(axes[0]);
    if (axes.size() > 1) chart.secondAxisTitle = titleOf(axes[1]);
    return;
  }
  chart.firstAxisTitle = titleOf(child(plotArea, "catAx"));
  chart.secondAxisTitle = titleOf(child(plotArea, "valAx"));
}

void readSeries(Chart& chart, pugi::xml_node chartType) {
  const bool xy = hasValueAxes(chart.type);
  for (pugi::xml_node element : childElements(chartType, "ser", NameMatch::Local)) {
    // The name is taken from the first v element below tx, the text itself, where the other
    // references take the formula in f.
    ChartSeries series{.name = seriesReference(element, "tx", "v")};
    if (xy) {
      series.valuesReference = seriesReference(element, "yVal");
      // A series without yVal is dropped, while xVal and bubbleSize may be missing and then stay
      // none.
      if (!series.valuesReference) continue;
      series.xValuesReference = seriesReference(element, "xVal");
      series.bubbleSizesReference = seriesReference(element, "bubbleSize");
    } else {
      // The categories come from the first series that names them, also
      // one that is then dropped for want of values.
      if (!chart.categories) chart.categories = seriesReference(element, "cat");
      series.valuesReference = seriesReference(element, "val");
      if (!series.valuesReference) continue;
    }
    chart.series.push_back(std::move(series));
  }
}

}  // namespace

std::optional<ChartDataLabels> readDataLabels(pugi::xml_node chartType) {
  pugi::xml_node labels = child(chartType, "dLbls");
  if (!labels) return std::nullopt;
  ChartDataLabels read{.showValue = childVal(labels, "showVal") == "1",
                       .showCategoryName = childVal(labels, "showCatName") == "1",
                       .showPercent = childVal(labels, "showPercent") == "1",
                       .showSeriesName = childVal(labels, "showSerName") == "1"};
  // Labels that show nothing count as no labels, so a caller that gets a value knows at least one
  // flag is set.
  if (!read.showValue && !read.showCategoryName && !read.showPercent && !read.showSeriesName) return std::nullopt;
  return read;
}

std::optional<OfPieSplit> readOfPieSplit(pugi::xml_node chartType) {
  auto splitType = childVal(chartType, "splitType");
  // Both a missing split type and "auto" give none, which drops the position and the barOfPie flag
  // along with it.
  if (!splitType || *splitType == "auto") return std::nullopt;
  auto positionText = childVal(chartType, "splitPos");
  // The position falls back to 2 when splitPos is missing or is not a decimal.
  double position = (positionText ? parseDecimal(*positionText) : std::nullopt).value_or(2);
  OfPieSplit split{.position = position, .barOfPie = childVal(chartType, "ofPieType") == "bar"};
  if (*splitType == "val") {
    split.kind = OfPieSplitKind::byValue;
  } else if (*splitType == "percent") {
    split.kind = OfPieSplitKind::byPercent;
  } else {
    // Any other type text splits by position, where a fraction has no meaning: 3.7 becomes 3. The
    // value and percent kinds keep their fraction.
    split.kind = OfPieSplitKind::byPosition;
    split.position = std::trunc(position);
  }
  return split;
}

std::optional<Chart> readChart(pugi::xml_node document) {
  pugi::xml_node chartElement = firstDescendant(document, "chart", NameMatch::Local);
  pugi::xml_node plotArea = firstDescendant(chartElement, "plotArea", NameMatch::Local);
  if (!chartElement || !plotArea) return std::nullopt;
  pugi::xml_node chartType = chartTypeElement(plotArea);
  std::optional<ChartType> type = chartType ? chartTypeOf(chartType) : std::nullopt;
  if (!type) return std::nullopt;

  // titleOf looks at direct children, so the title of an axis deeper in the plot area is not
  // mistaken for the chart's.
  Chart chart{.type = *type, .title = titleOf(chartElement)};
  pugi::xml_node legend = firstDescendant(chartElement, "legend", NameMatch::Local);
  // This call and readSeries read chart.type, so it must be set before them.
  readAxisTitles(chart, plotArea);
  readSeries(chart, chartType);
  // Must come after readSeries, which may have dropped every series the element had.
  if (chart.series.empty()) return std::nullopt;

  chart.grouping = groupingOf(childVal(chartType, "grouping"));
  // A legend element without a legendPos is placed on the right; without a legend element the
  // field is left as it was built.
  if (legend) chart.legend = legendPositionOf(childVal(legend, "legendPos"));
  // Anything but "0", a missing element included, means that just the visible cells are plotted.
  chart.plotVisibleOnly = childVal(chartElement, "plotVisOnly") != "0";
  if (chart.type == ChartType::radar) chart.radarStyle = radarStyleOf(childVal(chartType, "radarStyle"));
  chart.dataLabels = readDataLabels(chartType);
  if (chart.type == ChartType::ofPie) chart.ofPieSplit = readOfPieSplit(chartType);
  return chart;
}

}  // namespace qv::spreadsheet
