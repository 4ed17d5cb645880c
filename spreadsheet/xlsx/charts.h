#pragma once

#include "spreadsheet/model/sheet_drawing.h"

#include <optional>
#include <pugixml.hpp>

// Charts of a drawing. Names in chart parts are matched on their local part,
// whatever the prefix.
namespace qv::spreadsheet {

// The chart of a parsed chart part, without its place on the sheet; none
// for a chart type outside the ten read (three-dimensional and surface
// charts among them) or a chart without a series that has values.
std::optional<Chart> readChart(pugi::xml_node document);

// The data labels of a chart-type element; none when none of the four is shown.
std::optional<ChartDataLabels> readDataLabels(pugi::xml_node chartType);

// The split of an of-pie chart; none for an automatic split. A position
// that is not a finite number counts as absent.
std::optional<OfPieSplit> readOfPieSplit(pugi::xml_node chartType);

}  // namespace qv::spreadsheet
