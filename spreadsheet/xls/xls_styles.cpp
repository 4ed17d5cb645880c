/*
 * Turns the raw XF records of a workbook into number formats and cell formats, resolving font,
 * colour and format indexes on the way. The inline getters in the header answer from a memo and
 * come here on a miss; building a cell format asks for the XF's number format through the same
 * getter. Results are kept per XF position, so fonts, format codes and palette have to be in place
 * before the first cell asks: a later change does not reach an XF already worked out.
 */
#include "spreadsheet/xls/xls_styles.h"

#include "spreadsheet/model/color_resolution.h"

#include <array>
#include <cmath>

namespace qv::spreadsheet {

namespace {

// The position is the pattern number stored in the XF, so the order must not change. Numbers from
// 19 on have no entry and are read as no fill.
constexpr std::array<FillPatternType, 19> kFillPatterns{
    FillPatternType::none,          FillPatternType::solid,        FillPatternType::mediumGray,
    FillPatternType::darkGray,      FillPatternType::lightGray,    FillPatternType::darkHorizontal,
    FillPatternType::darkVertical,  FillPatternType::darkDown,     FillPatternType::darkUp,
    FillPatternType::darkGrid,      FillPatternType::darkTrellis,  FillPatternType::lightHorizontal,
    FillPatternType::lightVertical, FillPatternType::lightDown,    FillPatternType::lightUp,
    FillPatternType::lightGrid,     FillPatternType::lightTrellis, FillPatternType::gray125,
    FillPatternType::gray0625,
};

// Line styles 1 to 15; 14 and 15 are not BIFF styles and read as thin.
constexpr std::array<BorderStyle, 15> kBorderStyles{
    BorderStyle::Thin,         BorderStyle::Medium,        BorderStyle::Dashed,     BorderStyle::Dotted,
    BorderStyle::Thick,        BorderStyle::Double,        BorderStyle::Hair,       BorderStyle::MediumDashed,
    BorderStyle::DashDot,      BorderStyle::MediumDashDot, BorderStyle::DashDotDot, BorderStyle::MediumDashDotDot,
    BorderStyle::SlantDashDot, BorderStyle::Thin,          BorderStyle::Thin,
};

// A font that cannot be found counts as default. The name is not compared: a plain 10-point font
// (200 twips) in an automatic colour is default whatever it is called, and makeCellFormat then
// leaves the family unset.
bool isDefaultFont(const XlsFont* font) {
  if (!font) return true;
  bool automaticColor = font->colorIndex == 8 || font->colorIndex == 64 || font->colorIndex == 0x7FFF;
  return !font->bold && !font->italic && font->underline == Underline::None && font->height == 200 && automaticColor;
}

// Changes a to z and nothing else, independent of the locale; enough for hexadecimal digits.
std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return text;
}

// East Asian date formats that the built-in table does not hold.
bool isEastAsianDateFormat(std::uint16_t index) { return (index >= 27 && index <= 36) || (index >= 50 && index <= 58); }

}  // namespace

std::optional<SheetColor> XlsStyles::paletteColor(unsigned index) const {
  // Indexes from 64 on have no palette entry. The caller chooses the fallback, such as black for
  // text or no colour for a border.
  if (index > 63) return std::nullopt;
  // Maps 0-7 and 8-63 to positions from 0: indexes 2 and 10 both give position 2.
  std::size_t position = index < 8 ? index : index - 8;
  // A palette from the file replaces the default one entirely, so an index past its end gives no
  // colour rather than the default entry.
  if (palette) {
    if (position >= palette->size()) return std::nullopt;
    return SheetColor("FF" + upperAscii((*palette)[position]));
  }
  // The default palette is the default indexed colours from index 8 on.
  const auto& defaults = defaultIndexedColors();
  if (position + 8 >= defaults.size()) return std::nullopt;
  return SheetColor(defaults[position + 8]);
}

// The memo has two layers: an empty outer optional means not worked out yet, an empty inner one
// means worked out and without a format. Without the outer layer, XFs in General would be looked
// up again for each cell.
const std::optional<NumFormat>& XlsStyles::workOutNumFormat(std::size_t xf, const NumFormatRegistry& registry) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::optional<NumFormat> kNone;
  if (xf >= xfRecords.size()) return kNone;
  // Grows the memo when XF records were added. Growing can move the entries, so a reference from
  // an earlier call should not be held across it.
  if (m_numFormats.size() != xfRecords.size()) m_numFormats.resize(xfRecords.size());
  auto& memo = m_numFormats[xf];
  if (memo) return *memo;
  // Throws on a record too short for the field. The memo is still unset then, so asking again
  // throws again.
  std::uint16_t index = xfRecords[xf].u16At(2);
  std::optional<NumFormat> format;
  if (index != 0) {
    // The order matters: a FORMAT record in the file overrides the built-in format of the same
    // index, and the East Asian range is tried last, shown as the built-in date format 14.
    if (auto code = formatCodes.find(index); code != formatCodes.end()) {
      format = code->second;
    } else if (auto builtIn = registry.formatById(index)) {
      format = builtIn;
    } else if (isEastAsianDateFormat(index)) {
      format = NumFormat::standardDateTime(14, "mm-dd-yy");
    }
  }
  memo = std::move(format);
  return *memo;
}

const XlsFont* XlsStyles::fontOf(std::uint16_t fontIndex) const {
  // BIFF has no font 4: indexes from 5 on count one less.
  std::size_t position = fontIndex < 4 ? fontIndex : fontIndex - 1u;
  return position < fonts.size() ? &fonts[position] : nullptr;
}

const std::shared_ptr<const CellFormat>& XlsStyles::workOutCellFormat(std::size_t xf,
                                                                      const NumFormatRegistry& registry) {
  static const std::shared_ptr<const CellFormat> kNone;
  if (xf >= xfRecords.size()) return kNone;
  if (m_cellFormats.size() != xfRecords.size()) m_cellFormats.resize(xfRecords.size());
  auto& memo = m_cellFormats[xf];
  // Tests the outer optional, not the pointer: a stored null pointer is a finished answer, an XF
  // without a format. The reference stays valid during the call, which can resize the number
  // format memo but not this one.
  if (!memo) memo = makeCellFormat(xf, registry);
  return *memo;
}

std::shared_ptr<const CellFormat> XlsStyles::makeCellFormat(std::size_t xf, const NumFormatRegistry& registry) {
  const BiffRecord& record = xfRecords[xf];
  // The last field read below is two bytes at offset 18, so 20 bytes cover them all.
  if (record.size() < 20) return nullptr;
  const XlsFont* font = fontOf(record.u16At(0));
  const std::optional<NumFormat>& numberFormat = numFormatForXf(xf, registry);
  std::uint8_t alignment = record.byteAt(6);
  unsigned horizontal = alignment & 0x07;
  bool wrap = (alignment & 0x08) != 0;
  unsigned vertical = (alignment >> 4) & 0x07;
  unsigned rotation = record.byteAt(7);
  std::uint16_t lineStyles = record.u16At(10);
  std::uint16_t sideColors = record.u16At(12);
  // Bits 0-6 are the top colour, 7-13 the bottom colour and 26-31 the fill pattern.
  std::uint32_t moreColors = record.u32At(14);
  std::uint16_t fillColors = record.u16At(18);
  unsigned fillIndex = moreColors >> 26;

  bool defaultFont = isDefaultFont(font);
  // Vertical 2 is bottom, and 7 is treated like it.
  bool defaultAlignment = horizontal == 0 && (vertical == 2 || vertical == 7) && !wrap;
  // An XF that changes nothing visible gives null, so its cells need no format object. Border and
  // fill colours are not tested, as they have no effect without a line style or a pattern.
  if (!numberFormat && defaultFont && defaultAlignment && rotation == 0 && lineStyles == 0 && fillIndex == 0)
    return nullptr;

  FillPatternType pattern = fillIndex < kFillPatterns.size() ? kFillPatterns[fillIndex] : FillPatternType::none;
  bool plainFill = pattern == FillPatternType::none || pattern == FillPatternType::solid;
  // The style is a four-bit value, so after 0 is ruled out the subtraction stays within the 15
  // entries. A colour index without a palette entry leaves the side's colour unset.
  auto border = [&](unsigned style, unsigned colorIndex) {
    if (style == 0) return Border{};
    Border side{.style = kBorderStyles[style - 1]};
    if (auto color = paletteColor(colorIndex)) side.color = FormatColor(*color);
    return side;
  };

  // A solid fill is stored as its foreground colour alone, without pattern or background. Font
  // height is rounded from twips to whole points, so 200 gives 10 and 210, being 10.5, gives 11.
  // Horizontal values other than 2 and 3 become left, and rotations above 180, such as 255, become
  // 0.
  CellFormat format{
      .fontColor = font ? paletteColor(font->colorIndex).value_or(SheetColor::black()) : SheetColor::black(),
      .fillColor = pattern == FillPatternType::none ? SheetColor::none()
                                                    : paletteColor(fillColors & 0x7F).value_or(SheetColor::none()),
      .fillPattern = plainFill ? std::nullopt : std::optional<FillPatternType>(pattern),
      .fillBackgroundColor =
          plainFill ? SheetColor::none() : paletteColor((fillColors >> 7) & 0x7F).value_or(SheetColor::none()),
      .fontFamily = defaultFont || !font ? std::nullopt : std::optional<std::string>(font->name),
      .horizontalAlign = horizontal == 2   ? HorizontalAlign::Center
                         : horizontal == 3 ? HorizontalAlign::Right
                                           : HorizontalAlign::Left,
      .verticalAlign = vertical == 0   ? VerticalAlign::Top
                       : vertical == 1 ? VerticalAlign::Center
                                       : VerticalAlign::Bottom,
      .textWrapping = wrap ? std::optional<TextWrapping>(TextWrapping::WrapText) : std::nullopt,
      .bold = font && font->bold,
      .italic = font && font->italic,
      .underline = font ? font->underline : Underline::None,
      .fontSize = font ? std::optional<int>(static_cast<int>(std::round(font->height / 20.0))) : std::nullopt,
      .rotation = rotation > 180 ? 0 : static_cast<int>(rotation),
      .leftBorder = border(lineStyles & 0x0F, sideColors & 0x7F),
      .rightBorder = border((lineStyles >> 4) & 0x0F, (sideColors >> 7) & 0x7F),
      .topBorder = border((lineStyles >> 8) & 0x0F, moreColors & 0x7F),
      .bottomBorder = border((lineStyles >> 12) & 0x0F, (moreColors >> 7) & 0x7F),
      .numberFormat = numberFormat.value_or(NumFormat::general()),
      .fromStylesPart = true,
  };
  return std::make_shared<const CellFormat>(std::move(format));
}

}  // namespace qv::spreadsheet
