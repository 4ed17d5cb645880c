#pragma once

#include "spreadsheet/model/engine_enums.h"
#include "spreadsheet/model/sheet_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Pictures and charts of a sheet's drawing.
namespace qv::spreadsheet {

struct SheetImage {
  std::vector<std::uint8_t> bytes;
  std::string kind;  // "png", "jpeg", ... or the part's extension
  CellIndex anchorCell;
  int width = 0, height = 0;  // pixels
  bool operator==(const SheetImage&) const = default;
};

struct ChartSeries {
  std::optional<std::string> name;
  std::optional<std::string> valuesReference;
  std::optional<std::string> xValuesReference;      // scatter and bubble charts
  std::optional<std::string> bubbleSizesReference;  // bubble charts
  bool operator==(const ChartSeries&) const = default;
};

struct ChartDataLabels {
  bool showValue = false, showCategoryName = false, showPercent = false, showSeriesName = false;
  bool operator==(const ChartDataLabels&) const = default;
};

enum class OfPieSplitKind { byValue, byPercent, byPosition };

struct OfPieSplit {
  OfPieSplitKind kind = OfPieSplitKind::byPosition;
  double position = 2;
  bool barOfPie = false;
  bool operator==(const OfPieSplit&) const = default;
};

// clustered is what a chart without a known grouping gets.
enum class ChartGrouping { clustered, standard, stacked, percentStacked };
// right is what a legend without a known position gets.
enum class LegendPosition { right, left, top, bottom };
// marker is what a radar chart without a known style gets.
enum class RadarStyle { marker, standard, filled };

struct Chart {
  ChartType type = ChartType::column;
  std::vector<ChartSeries> series;
  std::optional<std::string> title;
  std::optional<std::string> firstAxisTitle, secondAxisTitle;
  std::optional<std::string> categories;
  ChartGrouping grouping = ChartGrouping::clustered;
  std::optional<LegendPosition> legend;
  bool plotVisibleOnly = true;
  RadarStyle radarStyle = RadarStyle::marker;
  std::optional<ChartDataLabels> dataLabels;
  std::optional<OfPieSplit> ofPieSplit;
  int width = 0, height = 0;
  CellIndex fromCell;
  std::optional<CellIndex> toCell;
  bool operator==(const Chart&) const = default;
  // Chart(line, 2 series)
  std::string toString() const;
};

}  // namespace qv::spreadsheet
