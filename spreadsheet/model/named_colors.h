#pragma once

#include "spreadsheet/model/sheet_color.h"

#include <string_view>
#include <vector>

namespace qv::spreadsheet {

// The 272 named colours in table order; no two share a hex text.
const std::vector<SheetColor>& namedColors();
// The named colour whose hex text is exactly the given one, or nullptr.
const SheetColor* namedColorByHex(std::string_view hex);

}  // namespace qv::spreadsheet
