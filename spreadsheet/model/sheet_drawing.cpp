/*
 * Builds a chart's short printed form from its type and series count.
 */
#include "spreadsheet/model/sheet_drawing.h"

namespace qv::spreadsheet {

std::string Chart::toString() const {
  return "Chart(" + valueName(type) + ", " + std::to_string(series.size()) + " series)";
}

}  // namespace qv::spreadsheet
