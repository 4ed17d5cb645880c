/*
 * Tests the style tables from end to end: each test wraps a stylesheet fragment in a small
 * package, decodes the whole workbook and checks what came out. A cell format is found by the
 * position of its xf in the fragment, so an xf inserted in the middle moves the indices that
 * follow.
 */
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::stylesXml;
using testing::TestPackage;

// Without a theme the package has no theme part, so theme colours stay unresolved.
std::unique_ptr<Workbook> withStyles(const std::string& body, const std::string& theme = "") {
  TestPackage package;
  package.part("xl/styles.xml", stylesXml(body));
  if (!theme.empty()) package.part("xl/theme/theme1.xml", theme);
  return decodeWorkbook(package.build());
}

// Uses at, so an index past the end throws and fails the test instead of reading outside the
// vector.
const CellFormat& formatAt(const Workbook& workbook, std::size_t index) { return *workbook.cellFormats.at(index); }

TEST(StylesPartTest, NoCellXfsGivesNoFormats) {
  // The empty fill and border still take up an entry each, though no cell format refers to them.
  auto workbook = withStyles("<fonts><font/></fonts><fills><fill/></fills><borders><border/></borders>");
  EXPECT_TRUE(workbook->cellFormats.empty());
  EXPECT_TRUE(workbook->cellFormatNumFmtIds.empty());
  EXPECT_EQ(workbook->fillPatternNames.size(), 1u);
  EXPECT_EQ(workbook->borderSets.size(), 1u);
}

TEST(StylesPartTest, FillsFontsAndNumberFormats) {
  // The eight xf elements use fills 0 to 6 in order, and the last one has no fillId and so falls
  // back to fill 0. The numFmt with the id "x" is there to be skipped without harm to the entry
  // before it.
  auto workbook = withStyles(
      "<numFmts><numFmt numFmtId=\"170\" formatCode=\"0.000\"/><numFmt numFmtId=\"x\" formatCode=\"y\"/></numFmts>"
      "<fonts><font><sz val=\"10.5\"/><u/><b val=\"0\"/><i/></font><font><u val=\"double\"/><scheme "
      "val=\"major\"/></font>"
      "<font><u val=\"none\"/><sz val=\"11\"/></font></fonts>"
      "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
      "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/></patternFill></fill>"
      "<fill><patternFill patternType=\"solid\"/></fill>"
      "<fill><patternFill patternType=\"darkGrid\"><fgColor rgb=\"FF00FF00\"/><bgColor "
      "indexed=\"2\"/></patternFill></fill>"
      "<fill><gradientFill type=\"path\" left=\"0.2\" top=\"0.5\"><stop position=\"0\"><color rgb=\"FFFF0000\"/></stop>"
      "<stop position=\"1\"><color theme=\"9\"/></stop></gradientFill></fill>"
      "<fill><gradientFill degree=\"90\"/></fill></fills>"
      "<cellXfs><xf fillId=\"0\" fontId=\"0\"/><xf fillId=\"1\" fontId=\"1\" applyFont=\"0\"/><xf fillId=\"2\" "
      "fontId=\"2\"/>"
      "<xf fillId=\"3\" fontId=\"0\" numFmtId=\"true\"/><xf fillId=\"4\" numFmtId=\"170\"/><xf fillId=\"5\" "
      "fontId=\"9\"/>"
      "<xf fillId=\"6\" numFmtId=\"99\"/><xf fontId=\"0\"/></cellXfs>");
  ASSERT_EQ(workbook->cellFormats.size(), 8u);

  const CellFormat& plain = formatAt(*workbook, 0);
  EXPECT_FALSE(plain.fillPattern);
  EXPECT_TRUE(plain.fillColor.color().isNone());
  // 10.5 points, rounded away from zero.
  EXPECT_EQ(plain.fontSize, 11);
  EXPECT_EQ(plain.underline, Underline::Single);
  EXPECT_FALSE(plain.bold);
  EXPECT_TRUE(plain.italic);
  EXPECT_TRUE(plain.fromStylesPart);

  const CellFormat& gray = formatAt(*workbook, 1);
  EXPECT_EQ(gray.fillPattern, FillPatternType::gray125);
  // The fill gives no fgColor, so the pattern's own name stood in for the colour and was cleared
  // again.
  EXPECT_TRUE(gray.fillColor.color().isNone());
  EXPECT_TRUE(gray.fillBackgroundColor.color().isNone());
  // Font 1 is used although the xf says applyFont="0", which the reader does not consult.
  EXPECT_EQ(gray.underline, Underline::Double);
  // Font 1 has no sz element, so the default applies.
  EXPECT_EQ(gray.fontSize, 12);
  // Font 1 has the major scheme, but the reader passes that on to distinctFonts alone and not to
  // the cell format.
  EXPECT_EQ(gray.fontScheme, FontScheme::Unset);

  const CellFormat& solid = formatAt(*workbook, 2);
  EXPECT_EQ(solid.fillColor.hex(), "FFFFFF00");
  EXPECT_FALSE(solid.fillPattern);
  EXPECT_EQ(solid.underline, Underline::None);

  // A solid fill without fgColor hands the word "solid" to the hex parser, and the result is
  // black.
  EXPECT_EQ(formatAt(*workbook, 3).fillColor.color(), SheetColor::black());
  EXPECT_EQ(formatAt(*workbook, 3).numberFormat.formatCode(), "0");
  // The id "true" reads as 1, whose built-in code is "0".
  EXPECT_EQ(workbook->cellFormatNumFmtIds[3], 1);

  const CellFormat& pattern = formatAt(*workbook, 4);
  EXPECT_EQ(pattern.fillPattern, FillPatternType::darkGrid);
  EXPECT_EQ(pattern.fillColor.hex(), "FF00FF00");
  // Index 2 comes from the default palette, as this stylesheet has no indexedColors.
  EXPECT_EQ(pattern.fillBackgroundColor.hex(), "FFFF0000");
  EXPECT_EQ(pattern.numberFormat, NumFormat::customNumeric("0.000"));

  const CellFormat& path = formatAt(*workbook, 5);
  ASSERT_TRUE(path.gradientFill);
  EXPECT_EQ(path.gradientFill->type, GradientType::path);
  EXPECT_DOUBLE_EQ(path.gradientFill->left, 0.2);
  EXPECT_DOUBLE_EQ(path.gradientFill->top, 0.5);
  ASSERT_EQ(path.gradientFill->stops.size(), 2u);
  EXPECT_TRUE(path.gradientFill->stops[1].color.isNone());  // no theme in this package
  EXPECT_TRUE(path.fillColor.color().isNone());
  EXPECT_EQ(path.fontSize, 12);  // fontId names no font

  // The gradient has a degree but no stops, so it counts as none.
  EXPECT_FALSE(formatAt(*workbook, 6).gradientFill);
  // Id 99 is not registered in this stylesheet.
  EXPECT_EQ(formatAt(*workbook, 6).numberFormat, NumFormat::general());

  // Fonts 0 and 2 differ (italic); the unknown font counts with size 0;
  // xf 7 repeats font 0.
  EXPECT_EQ(workbook->distinctFonts.size(), 4u);
}

TEST(StylesPartTest, AlignmentAndBorders) {
  // The first xf sets competing and odd values on one alignment; the second spreads its values
  // over two alignment elements and names a border that does not exist.
  auto workbook = withStyles(
      "<borders><border diagonalUp=\"FALSE\" diagonalDown=\"0\"><left style=\"THIN\"><color rgb=\"FF0000FF\"/></left>"
      "<right style=\"none\"/><top style=\"wavy\"/><bottom style=\" mediumDashed \"/></border></borders>"
      "<cellXfs><xf borderId=\"0\"><alignment wrapText=\"TRUE\" shrinkToFit=\"1\" vertical=\"justify\" "
      "horizontal=\"center\" textRotation=\"45.9\" indent=\"-2\"/></xf>"
      "<xf borderId=\"3\"><alignment shrinkToFit=\"1\" vertical=\"top\" textRotation=\"x\"/>"
      "<alignment horizontal=\"right\"/></xf></cellXfs>");
  const CellFormat& first = formatAt(*workbook, 0);
  // Both flags are set, and wrapping is tested first.
  EXPECT_EQ(first.textWrapping, TextWrapping::WrapText);
  // "justify" is not among the values the reader maps, so the default stays.
  EXPECT_EQ(first.verticalAlign, VerticalAlign::Bottom);
  EXPECT_EQ(first.horizontalAlign, HorizontalAlign::Center);
  // 45.9 is rounded down, not to the nearest.
  EXPECT_EQ(first.rotation, 45);
  EXPECT_EQ(first.indent, 0);
  EXPECT_EQ(first.leftBorder.style, BorderStyle::Thin);
  // The style "THIN" matched in spite of its capitals.
  EXPECT_EQ(first.leftBorder.borderColorHex(), "FF0000FF");
  // Both a style of "none" and the unknown "wavy" leave the style empty.
  EXPECT_FALSE(first.rightBorder.style);
  EXPECT_FALSE(first.topBorder.style);
  // The blanks around the name are trimmed before the comparison.
  EXPECT_EQ(first.bottomBorder.style, BorderStyle::MediumDashed);
  // Pins that the diagonal flags compare case: "FALSE" is not "false" and so counts as set, while
  // "0" below is off.
  EXPECT_TRUE(first.diagonalUp);
  EXPECT_FALSE(first.diagonalDown);

  const CellFormat& second = formatAt(*workbook, 1);
  EXPECT_EQ(second.textWrapping, TextWrapping::Clip);
  EXPECT_EQ(second.verticalAlign, VerticalAlign::Top);
  // Comes from the second alignment element, while the clipping and the top alignment above
  // survive from the first.
  EXPECT_EQ(second.horizontalAlign, HorizontalAlign::Right);
  // The part has one border, so id 3 is out of range and the borders keep their defaults.
  EXPECT_EQ(second.leftBorder, Border{});
}

TEST(StylesPartTest, DifferentialFormatsAndIndexedOverrides) {
  auto workbook = withStyles(
      "<colors><indexedColors><rgbColor rgb=\"FF112233\"/><rgbColor/><rgbColor "
      "rgb=\"80445566\"/></indexedColors></colors>"
      "<dxfs><dxf><font><b/><color indexed=\"2\"/><sz val=\"9\"/></font>"
      "<fill><patternFill><fgColor rgb=\"FF00FF00\"/><bgColor indexed=\"0\"/></patternFill></fill></dxf>"
      "<dxf><fill><patternFill><fgColor indexed=\"5\"/></patternFill></fill></dxf></dxfs>");
  ASSERT_EQ(workbook->indexedColorOverrides.size(), 3u);
  // The middle rgbColor has no rgb but holds its place, which is why index 2 below reaches the
  // third colour.
  EXPECT_FALSE(workbook->indexedColorOverrides[1]);
  ASSERT_EQ(workbook->differentialFormats.size(), 2u);
  const CellFormat& first = workbook->differentialFormats[0];
  EXPECT_TRUE(first.bold);
  // Index 2 is the override 80445566; its alpha comes out as FF.
  EXPECT_EQ(first.fontColor.hex(), "FF445566");
  EXPECT_EQ(first.fontSize, 9);
  // The bgColor, index 0 of the overrides, wins over the green fgColor.
  EXPECT_EQ(first.fillColor.hex(), "FF112233");
  // With no bgColor the fgColor serves. Index 5 lies past the three overrides, so the default
  // palette answers.
  EXPECT_EQ(workbook->differentialFormats[1].fillColor.hex(), "FFFFFF00");
  // This dxf has no font, so no size is made up for it.
  EXPECT_FALSE(workbook->differentialFormats[1].fontSize);
}

TEST(StylesPartTest, ThemeColoursResolveThroughTheThemePart) {
  std::string theme =
      "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements><a:clrScheme "
      "name=\"x\">"
      "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1><a:lt1><a:sysClr val=\"window\" "
      "lastClr=\"FFFFFF\"/></a:lt1>"
      "<a:dk2><a:srgbClr val=\"44546A\"/></a:dk2><a:lt2><a:srgbClr val=\"E7E6E6\"/></a:lt2>"
      "<a:accent1><a:srgbClr val=\"FF0000\"/></a:accent1><a:accent2><a:prstClr val=\"red\"/></a:accent2>"
      "</a:clrScheme></a:themeElements></a:theme>";
  auto workbook = withStyles(
      "<fonts><font><color theme=\"4\" tint=\"0.5\"/></font><font><color theme=\"1\"/></font></fonts>"
      "<cellXfs><xf fontId=\"0\"/><xf fontId=\"1\"/></cellXfs>",
      theme);
  ASSERT_EQ(workbook->themeColors.size(), 12u);
  // The light colour comes first: index 0 is lt1 and index 1 is dk1, the reverse of their order in
  // the part. System colours give their lastClr.
  EXPECT_EQ(workbook->themeColors[0], "FFFFFF");
  EXPECT_EQ(workbook->themeColors[1], "000000");
  // Index 5 is accent2, whose prstClr is not read as a colour; index 10 has no element in this
  // scheme. Both keep their slot, so the count stays at twelve.
  EXPECT_FALSE(workbook->themeColors[5]);
  EXPECT_FALSE(workbook->themeColors[10]);
  // Index 4 is accent1, FF0000. A tint of 0.5 moves it halfway to white, so green and blue go from
  // 00 to 80.
  EXPECT_EQ(formatAt(*workbook, 0).fontColor.hex(), "FFFF8080");
  EXPECT_EQ(formatAt(*workbook, 1).fontColor.color(), SheetColor::black());
}

TEST(StylesPartTest, ThemePartPathFollowsTheRelationship) {
  std::string theme = "<theme><clrScheme><accent1><srgbClr val=\"112233\"/></accent1></clrScheme></theme>";
  // The same part written relative to xl and as an absolute path within the package.
  for (const std::string& target : {std::string("theme/theme2.xml"), std::string("/xl/theme/theme2.xml")}) {
    std::string rels = std::string("<Relationships><Relationship Id=\"a\" Type=\"") + testing::kRelNs +
                       "/styles\" Target=\"styles.xml\"/><Relationship Id=\"b\" Type=\"" + testing::kRelNs +
                       "/theme\" Target=\"" + target + "\"/></Relationships>";
    // The theme1.xml part is a decoy: a reader with a fixed path would find it and yield no
    // accent1.
    auto workbook = decodeWorkbook(TestPackage()
                                       .part("xl/_rels/workbook.xml.rels", rels)
                                       .part("xl/theme/theme1.xml", "<theme/>")
                                       .part("xl/theme/theme2.xml", theme)
                                       .build());
    ASSERT_EQ(workbook->themeColors.size(), 12u) << target;
    EXPECT_EQ(workbook->themeColors[4], "112233");
    // The scheme defines accent1 alone, so the other slots exist but are empty.
    EXPECT_FALSE(workbook->themeColors[0]);
  }
}

TEST(StylesPartTest, UnreadableThemeIsSkippedAndBadFontSizeFails) {
  // A theme that does not parse costs the theme colours and nothing else, so decoding still
  // succeeds.
  auto workbook = withStyles("<cellXfs><xf/></cellXfs>", "<a:theme><broken");
  EXPECT_TRUE(workbook->themeColors.empty());
  try {
    // The xf is needed: fonts are read when a cell format refers to them, so without it the bad
    // size would go unnoticed.
    withStyles("<fonts><font><sz val=\"big\"/></font></fonts><cellXfs><xf fontId=\"0\"/></cellXfs>");
    // Reached only when decoding did not throw.
    FAIL();
  } catch (const NumberFormatError& error) {
    EXPECT_STREQ(error.what(), "Invalid double");
  }
}

}  // namespace
}  // namespace qv::spreadsheet
