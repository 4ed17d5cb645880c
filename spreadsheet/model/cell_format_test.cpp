/*
 * Checks the rules a CellFormat keeps on construction, comparison and copying. Colours and indents
 * are normalised as the fields are initialised, equality skips the font scheme and the shared
 * flag, and copyCellFormat resets those two while carrying over the rest.
 */
#include "spreadsheet/model/cell_format.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

TEST(CellFormatTest, DefaultsAndColourNormalisationOnTheWayIn) {
  CellFormat plain;
  EXPECT_EQ(plain.fontColor.color(), SheetColor::black());
  EXPECT_TRUE(plain.fillColor.color().isNone());
  EXPECT_EQ(plain.numberFormat, NumFormat::general());

  CellFormat colored{.fontColor = SheetColor("#00FF00"), .fillColor = SheetColor("FFF44336")};
  // A six-digit colour gains full opacity, FF, in front.
  EXPECT_EQ(colored.fontColor.color(), SheetColor("FF00FF00"));
  // A value that matches a known colour takes on its name and type.
  EXPECT_EQ(colored.fillColor.color().name, "red");
  EXPECT_EQ(colored.fillColor.color().type, ColorType::material);
  // Text that is no colour falls back to black.
  EXPECT_EQ((CellFormat{.fontColor = SheetColor("xyz")}).fontColor.color(), SheetColor::black());

  EXPECT_EQ((CellFormat{.indent = -3}).indent, 0);
}

TEST(CellFormatTest, EqualityIgnoresFontSchemeAndSharing) {
  CellFormat a{.fontScheme = FontScheme::Major, .bold = true};
  CellFormat b{.fontScheme = FontScheme::Minor, .bold = true};
  b.fromStylesPart = true;
  EXPECT_EQ(a, b);
  EXPECT_NE(a, (CellFormat{.bold = true, .italic = true}));
  // A custom format with the code "General" is still a different number format from the default
  // general().
  EXPECT_NE(a, (CellFormat{.bold = true, .numberFormat = NumFormat::customNumeric("General")}));

  // CellFont leaves the underline out of its equality, unlike CellFormat, which compares it.
  CellFont font{.underline = Underline::Single};
  EXPECT_EQ(font, (CellFont{.underline = Underline::Double}));
  EXPECT_NE(font, (CellFont{.bold = true}));
}

TEST(CellFormatTest, CopyResetsFontSchemeAndSharingAndAppliesChanges) {
  CellFormat shared{.fontScheme = FontScheme::Minor, .italic = true, .fontSize = 11};
  shared.fromStylesPart = true;
  CellFormat copy = copyCellFormat(shared, {.numberFormat = NumFormat::standardNumeric(1, "0"), .bold = true});
  EXPECT_EQ(copy.fontScheme, FontScheme::Unset);
  EXPECT_FALSE(copy.fromStylesPart);
  EXPECT_TRUE(copy.bold);
  // Italic and size were not among the changes, so they come from the original.
  EXPECT_TRUE(copy.italic);
  EXPECT_EQ(copy.fontSize, 11);
  EXPECT_EQ(copy.numberFormat.formatCode(), "0");
}

}  // namespace
}  // namespace qv::spreadsheet
