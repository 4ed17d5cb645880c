/*
 * Resolves a colour element against a workbook's theme and indexed colours. Both entry points try
 * rgb first, then theme with tint, then indexed, and treat attributes that do not parse as absent.
 * They differ once a theme number parses but yields no colour: colorOf goes on to the indexed
 * attribute, while colorHexOf stops with none.
 */
#include "spreadsheet/model/color_resolution.h"

#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/workbook.h"

#include <stdexcept>

namespace qv::spreadsheet {

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const std::array<std::string, 64>& defaultIndexedColors() {
  static const std::array<std::string, 64> colors{
      "FF000000", "FFFFFFFF", "FFFF0000", "FF00FF00", "FF0000FF", "FFFFFF00", "FFFF00FF", "FF00FFFF",
      "FF000000", "FFFFFFFF", "FFFF0000", "FF00FF00", "FF0000FF", "FFFFFF00", "FFFF00FF", "FF00FFFF",
      "FF800000", "FF008000", "FF000080", "FF808000", "FF800080", "FF008080", "FFC0C0C0", "FF808080",
      "FF9999FF", "FF993366", "FFFFFFCC", "FFCCFFFF", "FF660066", "FFFF8080", "FF0066CC", "FFCCCCFF",
      "FF000080", "FFFF00FF", "FFFFFF00", "FF00FFFF", "FF800080", "FF800000", "FF008080", "FF0000FF",
      "FF00CCFF", "FFCCFFFF", "FFCCFFCC", "FFFFFF99", "FF99CCFF", "FFFF99CC", "FFCC99FF", "FFFFCC99",
      "FF3366FF", "FF33CCCC", "FF99CC00", "FFFFCC00", "FFFF9900", "FFFF6600", "FF666699", "FF969696",
      "FF003366", "FF339966", "FF003300", "FF333300", "FF993300", "FF993366", "FF333399", "FF333333",
  };
  return colors;
}

std::optional<std::string> indexedColorHex(const Workbook& workbook, int index) {
  // A negative index is refused before the casts below, which would turn it into a huge unsigned
  // position.
  if (index < 0) return std::nullopt;
  const auto& overrides = workbook.indexedColorOverrides;
  // The workbook's overrides replace the defaults position by position. An override without a
  // value means no colour, not the default; with three overrides, index 2 is answered here and
  // index 5 by the default table.
  if (static_cast<std::size_t>(index) < overrides.size()) {
    const auto& entry = overrides[static_cast<std::size_t>(index)];
    if (!entry) return std::nullopt;
    return normalizeArgbHex(*entry);
  }
  if (index < 64) return defaultIndexedColors()[static_cast<std::size_t>(index)];
  return std::nullopt;
}

std::optional<std::string> themeColorHex(const Workbook& workbook, int index, double tint) {
  const auto& theme = workbook.themeColors;
  if (index < 0 || static_cast<std::size_t>(index) >= theme.size()) return std::nullopt;
  const auto& entry = theme[static_cast<std::size_t>(index)];
  // A valid file may name a system colour without giving its value; that
  // reads as no colour instead of failing the whole workbook.
  if (!entry || !isHexColor(*entry)) return std::nullopt;
  // A tint that applyTint rejects with invalid_argument reads as no colour, like an unusable
  // entry.
  try {
    return applyTint(*entry, tint);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::optional<SheetColor> colorOf(const Workbook& workbook, const ColorElement& element) {
  // An empty rgb counts as absent, so the theme and indexed attributes still get their turn.
  if (element.rgb && !element.rgb->empty()) return colorFromHex(*element.rgb);
  if (auto theme = element.theme ? parseInteger(*element.theme) : std::nullopt) {
    // A tint that is missing or does not parse counts as 0.0, and the theme colour is still used.
    double tint = element.tint ? parseDecimal(*element.tint).value_or(0.0) : 0.0;
    if (auto hex = themeColorHex(workbook, *theme, tint)) return colorFromHex(*hex);
  }
  if (auto indexed = element.indexed ? parseInteger(*element.indexed) : std::nullopt) {
    if (auto hex = indexedColorHex(workbook, *indexed)) return colorFromHex(*hex);
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> colorHexOf(const Workbook& workbook, const ColorElement& element) {
  if (element.rgb && !element.rgb->empty()) return normalizeArgbHex(*element.rgb);
  if (auto theme = element.theme ? parseInteger(*element.theme) : std::nullopt) {
    double tint = element.tint ? parseDecimal(*element.tint).value_or(0.0) : 0.0;
    // The theme's answer is final here, even when it is none.
    return themeColorHex(workbook, *theme, tint);
  }
  if (auto indexed = element.indexed ? parseInteger(*element.indexed) : std::nullopt)
    return indexedColorHex(workbook, *indexed);
  return std::nullopt;
}

}  // namespace qv::spreadsheet
