/*
 * Checks how colour elements resolve against small workbooks built in each test: the order in
 * which attributes are tried, tints, theme entries that are not colours, and indexed overrides.
 * The cases put colorOf and colorHexOf side by side where their results must differ.
 */
#include "spreadsheet/model/color_resolution.h"
#include "spreadsheet/model/workbook.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

// These helpers fill only the attributes under test; the others stay absent, which decides which
// step of the resolution answers.
ColorElement rgb(std::string value) { return {.rgb = std::move(value)}; }
ColorElement theme(std::string index, std::optional<std::string> tint = std::nullopt,
                   std::optional<std::string> indexed = std::nullopt) {
  return {.theme = std::move(index), .tint = std::move(tint), .indexed = std::move(indexed)};
}
ColorElement indexed(std::string index) { return {.indexed = std::move(index)}; }

TEST(ColorResolutionTest, RgbKeepsAlphaForFormatsButNotForSettings) {
  Workbook workbook;
  EXPECT_EQ(colorOf(workbook, rgb("80FF0000"))->hex, "80FF0000");
  EXPECT_EQ(colorHexOf(workbook, rgb("80FF0000")), "FFFF0000");
  // An rgb that is present but holds no digits gives black, unlike the element without attributes
  // below, which gives none.
  EXPECT_EQ(colorOf(workbook, rgb("#")), SheetColor::black());
  EXPECT_EQ(colorOf(workbook, ColorElement{}), std::nullopt);
}

TEST(ColorResolutionTest, ThemeColoursByPositionWithTint) {
  Workbook workbook;
  workbook.themeColors = {"FFFFFF", "000000", "EEECE1", "1F497D", "FF0000"};
  EXPECT_EQ(colorOf(workbook, theme("1"))->name, "black");  // dk1
  // Half a tint upwards moves the zero green and blue channels of FF0000 halfway to 255, which
  // rounds to 80 in hex.
  EXPECT_EQ(colorOf(workbook, theme("4", "0.5"))->hex, "FFFF8080");
  EXPECT_EQ(colorOf(workbook, theme("4", "junk"))->hex, "FFFF0000");
  // The negative tint halves the lightness of white, so each channel falls from FF to 80.
  EXPECT_EQ(colorHexOf(workbook, theme("0", "-0.5")), "FF808080");

  // Out of range: formats fall back to indexed, settings do not.
  EXPECT_EQ(colorOf(workbook, theme("12", std::nullopt, "2"))->hex, "FFFF0000");
  EXPECT_EQ(colorHexOf(workbook, theme("12", std::nullopt, "2")), std::nullopt);
}

TEST(ColorResolutionTest, UnresolvedSystemColourIsNoColour) {
  Workbook workbook;
  // The third entry has six characters like a colour, but its minus sign is not a hex digit.
  workbook.themeColors = {"window", "windowText", "-ABCDE"};
  EXPECT_EQ(themeColorHex(workbook, 0, 0.25), std::nullopt);
  EXPECT_EQ(themeColorHex(workbook, 2, 0.25), std::nullopt);
  EXPECT_EQ(themeColorHex(workbook, 0, 0), std::nullopt);
  EXPECT_EQ(colorOf(workbook, theme("0", "0.25")), std::nullopt);
  EXPECT_EQ(colorOf(workbook, theme("0", "0.25", "3"))->hex, "FF00FF00");
}

TEST(ColorResolutionTest, IndexedColoursWithAndWithoutOverrides) {
  Workbook workbook;
  EXPECT_EQ(indexedColorHex(workbook, 8), "FF000000");
  EXPECT_EQ(indexedColorHex(workbook, 63), "FF333333");
  EXPECT_EQ(indexedColorHex(workbook, 64), std::nullopt);
  EXPECT_EQ(indexedColorHex(workbook, -1), std::nullopt);
  EXPECT_EQ(colorOf(workbook, indexed("64")), std::nullopt);

  // Three overrides cover indexes 0 to 2, the last without a value. Index 1 shows the alpha forced
  // to FF, and index 5 lies beyond them and still reads the default.
  workbook.indexedColorOverrides = {"00111111", "00222222", std::nullopt};
  EXPECT_EQ(indexedColorHex(workbook, 1), "FF222222");
  EXPECT_EQ(indexedColorHex(workbook, 2), std::nullopt);
  EXPECT_EQ(indexedColorHex(workbook, 5), "FFFFFF00");
}

}  // namespace
}  // namespace qv::spreadsheet
