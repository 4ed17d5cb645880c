#pragma once

#include "spreadsheet/model/sheet_color.h"

#include <array>
#include <optional>
#include <string>

namespace qv::spreadsheet {

class Workbook;

// The attributes of a colour element (color, fgColor, bgColor, tabColor and
// the like) as written in the file; absent attributes stay none.
struct ColorElement {
  std::optional<std::string> rgb;
  std::optional<std::string> theme;
  std::optional<std::string> tint;
  std::optional<std::string> indexed;
};

// The 64 default legacy indexed colours, "FF" alpha first.
const std::array<std::string, 64>& defaultIndexedColors();

std::optional<std::string> indexedColorHex(const Workbook& workbook, int index);
// The theme colour at the index with the tint applied; none when the index
// is outside the theme or its entry is absent or not a hex colour (a system
// colour name without a last colour, for example).
std::optional<std::string> themeColorHex(const Workbook& workbook, int index, double tint);

// For cell formats: rgb as written, else theme with tint, else indexed.
std::optional<SheetColor> colorOf(const Workbook& workbook, const ColorElement& element);
// For sheet settings: rgb with its alpha forced to "FF", else theme, else indexed.
std::optional<std::string> colorHexOf(const Workbook& workbook, const ColorElement& element);

}  // namespace qv::spreadsheet
