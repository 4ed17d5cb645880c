/*
 * Checks how XF records become formats, using records built by hand instead of a whole workbook
 * stream. The Styles helper collects fonts and XF data and asks for formats by the index that xf()
 * returns. Because formats are remembered per XF, a test adds its fonts before the first request
 * and makes a new XF for each variation.
 */
#include "spreadsheet/xls/xls_styles.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_test_builder.h"

#include <gtest/gtest.h>

#include <deque>

namespace qv::spreadsheet {
namespace {

using namespace testing;

// XF records as the styles keep them: views of record data the test owns.
struct Styles {
  // The font's index in an XF is its position here as long as fewer than five are added; from the
  // fifth on it is one higher.
  Styles& font(const std::string& name, unsigned height = 200, bool bold = false, unsigned color = 0x7FFF) {
    styles.fonts.push_back(XlsFont{.height = static_cast<std::uint16_t>(height),
                                   .bold = bold,
                                   .colorIndex = static_cast<std::uint16_t>(color),
                                   .name = name});
    return *this;
  }
  std::size_t xf(const XfFields& fields) {
    // Drops the four bytes of record header, since a BiffRecord holds the data alone.
    records.push_back(xfRecord(fields).substr(4));
    // Rebuilds the whole list so that it matches the stored data one to one. Earlier indexes keep
    // their meaning, as entries are added at the end.
    styles.xfRecords.clear();
    for (const std::string& data : records) styles.xfRecords.push_back(BiffRecord{0x00E0, data});
    return records.size() - 1;
  }
  std::shared_ptr<const CellFormat> format(std::size_t xf) { return styles.cellFormatForXf(xf, registry); }

  // A deque does not move its elements when one is added at the end, so the records that view
  // these strings stay valid. In a vector, growth would move the strings, and short ones keep
  // their bytes inside the object.
  std::deque<std::string> records;
  XlsStyles styles;
  NumFormatRegistry registry;
};

TEST(XlsStyles, PaletteIndexes) {
  XlsStyles styles;
  EXPECT_EQ(styles.paletteColor(10)->hex, "FFFF0000");
  // Indexes 0-7 repeat 8-15, so 2 is the same red as 10.
  EXPECT_EQ(styles.paletteColor(2)->hex, "FFFF0000");
  EXPECT_EQ(styles.paletteColor(63)->hex, "FF333333");
  EXPECT_FALSE(styles.paletteColor(64));
  EXPECT_FALSE(styles.paletteColor(0x7FFF));

  // Two entries cover indexes 8 and 9 and their repeats 0 and 1. Index 10 then has no colour,
  // although the default palette had one.
  styles.palette = std::vector<std::string>{"0a0b0c", "ffeedd"};
  EXPECT_EQ(styles.paletteColor(8)->hex, "FF0A0B0C");
  EXPECT_EQ(styles.paletteColor(0)->hex, "FF0A0B0C");
  EXPECT_EQ(styles.paletteColor(9)->hex, "FFFFEEDD");
  EXPECT_EQ(styles.paletteColor(1)->hex, "FFFFEEDD");
  EXPECT_FALSE(styles.paletteColor(10));
}

TEST(XlsStyles, NumberFormatsOfXfs) {
  Styles s;
  s.styles.formatCodes.emplace(164, NumFormat::customNumeric("0.000"));
  std::size_t general = s.xf({.format = 0});
  std::size_t custom = s.xf({.format = 164});
  std::size_t builtIn = s.xf({.format = 14});
  // 30 lies in the East Asian date range, which is shown as format 14; 200 is in neither table nor
  // range and reads like General.
  std::size_t eastAsian = s.xf({.format = 30});
  std::size_t unknown = s.xf({.format = 200});
  EXPECT_EQ(s.styles.numFormatForXf(general, s.registry), std::nullopt);
  EXPECT_EQ(s.styles.numFormatForXf(custom, s.registry), NumFormat::customNumeric("0.000"));
  EXPECT_EQ(s.styles.numFormatForXf(builtIn, s.registry)->id(), 14);
  EXPECT_EQ(s.styles.numFormatForXf(eastAsian, s.registry), NumFormat::standardDateTime(14, "mm-dd-yy"));
  EXPECT_EQ(s.styles.numFormatForXf(unknown, s.registry), std::nullopt);
  EXPECT_EQ(s.styles.numFormatForXf(99, s.registry), std::nullopt);

  // Asking for the format of a record too short to hold it fails cleanly.
  s.records.push_back("\x01");
  // Added past xf(), since one byte is no complete XF: the format index at offset 2 cannot be
  // read.
  s.styles.xfRecords.push_back(BiffRecord{0x00E0, s.records.back()});
  EXPECT_THROW(s.styles.numFormatForXf(s.records.size() - 1, s.registry), ExcelFormatException);
}

TEST(XlsStyles, DefaultXfsGiveNoFormat) {
  Styles s;
  s.font("Arial").font("Arial", 200, true);
  EXPECT_EQ(s.format(s.xf({})), nullptr);
  EXPECT_EQ(s.format(s.xf({.vertical = 7})), nullptr);
  // Two XFs exist at this point, so index 7 has no record.
  EXPECT_EQ(s.format(7), nullptr);

  auto bold = s.format(s.xf({.font = 1}));
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(bold->bold);
  // Bold makes the font differ from the default, so its name is kept; its height of 200 twips is
  // 10 points.
  EXPECT_EQ(bold->fontFamily, "Arial");
  EXPECT_EQ(bold->fontSize, 10);
  EXPECT_EQ(bold->fontColor.hex(), "FF000000");
  EXPECT_EQ(bold->numberFormat, NumFormat::general());

  // One byte short of the 20 a cell format needs. This gives no format, where a missing number
  // format index throws.
  std::string shortXf(19, '\0');
  s.records.push_back(shortXf);
  s.styles.xfRecords.push_back(BiffRecord{0x00E0, s.records.back()});
  EXPECT_EQ(s.format(s.records.size() - 1), nullptr);
}

TEST(XlsStyles, FontIndexFourIsSkipped) {
  Styles s;
  // 240 twips, or 12 points, is not the default height; at 200 these fonts would count as default
  // and their names would be left out.
  for (int i = 0; i < 5; ++i) s.font("F" + std::to_string(i), 240);
  // Index 5 is the fifth font, F4, because 4 is skipped. Index 4 itself lands on F3, the same as
  // index 3.
  EXPECT_EQ(s.format(s.xf({.font = 5}))->fontFamily, "F4");
  EXPECT_EQ(s.format(s.xf({.font = 4}))->fontFamily, "F3");
  EXPECT_EQ(s.format(s.xf({.font = 3}))->fontFamily, "F3");
  EXPECT_EQ(s.format(s.xf({.font = 3}))->fontSize, 12);
}

TEST(XlsStyles, FillsBordersAlignmentAndRotation) {
  Styles s;
  s.font("Arial");
  auto solid = s.format(s.xf({.fillPattern = 1, .foreColor = 10}));
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->fillColor.hex(), "FFFF0000");
  EXPECT_EQ(solid->fillPattern, std::nullopt);
  EXPECT_TRUE(solid->fillBackgroundColor.color().isNone());
  // The fill alone makes this a format; the font is still the default one, so no family is set.
  EXPECT_EQ(solid->fontFamily, std::nullopt);

  // Index 64 is outside the palette, so the background stays without a colour.
  auto patterned = s.format(s.xf({.fillPattern = 4, .foreColor = 12, .backColor = 64}));
  EXPECT_EQ(patterned->fillPattern, FillPatternType::lightGray);
  EXPECT_EQ(patterned->fillColor.hex(), "FF0000FF");
  EXPECT_TRUE(patterned->fillBackgroundColor.color().isNone());

  // One hexadecimal digit per side, lowest first: left 1 is thin, right 2 medium, top 14 reads as
  // thin, and bottom 0 is no border.
  auto bordered = s.format(s.xf({.lineStyles = 0x0E21, .leftColor = 10, .rightColor = 64, .topColor = 12}));
  EXPECT_EQ(bordered->leftBorder.style, BorderStyle::Thin);
  EXPECT_EQ(bordered->leftBorder.color->hex(), "FFFF0000");
  EXPECT_EQ(bordered->rightBorder.style, BorderStyle::Medium);
  EXPECT_EQ(bordered->rightBorder.color, std::nullopt);
  EXPECT_EQ(bordered->topBorder.style, BorderStyle::Thin);
  EXPECT_EQ(bordered->bottomBorder, Border{});

  auto aligned = s.format(s.xf({.horizontal = 2, .wrap = true, .vertical = 1, .rotation = 90}));
  EXPECT_EQ(aligned->horizontalAlign, HorizontalAlign::Center);
  EXPECT_EQ(aligned->verticalAlign, VerticalAlign::Center);
  EXPECT_EQ(aligned->textWrapping, TextWrapping::WrapText);
  EXPECT_EQ(aligned->rotation, 90);
  // 255 is not an angle and gives no rotation.
  EXPECT_EQ(s.format(s.xf({.horizontal = 3, .vertical = 0, .rotation = 255}))->rotation, 0);
  EXPECT_EQ(s.format(s.xf({.horizontal = 3, .vertical = 0}))->horizontalAlign, HorizontalAlign::Right);
}

}  // namespace
}  // namespace qv::spreadsheet
