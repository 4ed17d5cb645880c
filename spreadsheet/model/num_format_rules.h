#pragma once

#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/num_format.h"

#include <optional>

namespace qv::spreadsheet {

// Whether a cell holding the value may keep the format. An empty cell and a
// formula fit every format. May throw as hasTextSection does for text.
bool accepts(const NumFormat& format, const CellContent& value);
bool accepts(const NumFormat& format, const std::optional<CellContent>& value);

// The built-in format a cell gets when its format does not accept its value.
const NumFormat& defaultFormatForValue(const CellContent& value);
const NumFormat& defaultFormatForValue(const std::optional<CellContent>& value);

}  // namespace qv::spreadsheet
