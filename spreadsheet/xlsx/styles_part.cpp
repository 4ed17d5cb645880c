/*
 * Turns the stylesheet part into the workbook's tables, where an element's position is the id
 * other elements refer to it by. Order matters: indexed colours are read before the elements
 * coloured through them, and fills, borders and number formats before the cell formats, which look
 * them up and copy the results into one self-contained CellFormat per xf. Fonts are kept as nodes
 * and read when an xf names them. Differential formats stand alone and take their font and fill
 * from inside their own element.
 */
#include "spreadsheet/xlsx/styles_part.h"

#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/format_code.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/style_elements.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace qv::spreadsheet {

namespace {

// The searches below cast each int under these counts to the enum, so the enumerators must run
// from 0 without gaps, and lightTrellis and Thin must stay the last ones. An enumerator added
// after them would not be found.
constexpr int kFillPatternCount = static_cast<int>(FillPatternType::lightTrellis) + 1;
constexpr int kBorderStyleCount = static_cast<int>(BorderStyle::Thin) + 1;

// Folds ASCII letters only, so the result does not depend on the locale.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

// None has two causes here: the child is absent, or its colour cannot be resolved. Callers treat
// both alike.
std::optional<SheetColor> colorOfChild(const Workbook& workbook, pugi::xml_node element, std::string_view name) {
  pugi::xml_node child = childElement(element, name);
  if (!child) return std::nullopt;
  return colorOf(workbook, colorElementOf(child));
}

// An unparsable number falls back just as an absent one does, unlike a font size, which throws.
double decimalOr(std::optional<std::string_view> text, double fallback) {
  if (!text) return fallback;
  return parseDecimal(*text).value_or(fallback);
}

// A font's size in whole points, halves away from zero; none without a val.
std::optional<int> fontSizeOf(pugi::xml_node font) {
  auto value = childAttribute(font, "sz", "val");
  if (!value) return std::nullopt;
  auto size = parseDecimal(*value);
  if (!size) throw NumberFormatError("Invalid double");
  // 10.5 becomes 11. The clamp comes before the cast because converting a double outside the range
  // of int is undefined.
  double rounded = std::round(*size);
  return static_cast<int>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

Underline underlineOf(pugi::xml_node font) {
  pugi::xml_node u = childElement(font, "u");
  if (!u) return Underline::None;
  auto value = attributeValue(u, "val");
  // A u element without val means a single underline, and so does a value not named here; an empty
  // optional compares unequal to both texts.
  if (value == "double" || value == "doubleAccounting") return Underline::Double;
  if (value == "none") return Underline::None;
  return Underline::Single;
}

// None and solid give no pattern, because the fill colour alone expresses them. The name must
// match in case, unlike a border style.
std::optional<FillPatternType> fillPatternOf(std::string_view text) {
  for (int i = 0; i < kFillPatternCount; ++i) {
    auto pattern = static_cast<FillPatternType>(i);
    if (valueName(pattern) != text) continue;
    if (pattern == FillPatternType::none || pattern == FillPatternType::solid) return std::nullopt;
    return pattern;
  }
  return std::nullopt;
}

// Ignores letter case but not blanks, which the caller trims. An unknown name such as "wavy" gives
// none, the same as "none".
std::optional<BorderStyle> borderStyleOf(std::string_view text) {
  std::string wanted = lowerAscii(text);
  if (wanted.empty()) return std::nullopt;
  for (int i = 0; i < kBorderStyleCount; ++i) {
    auto style = static_cast<BorderStyle>(i);
    if (lowerAscii(valueName(style)) != wanted) continue;
    if (style == BorderStyle::None) return std::nullopt;
    return style;
  }
  return std::nullopt;
}

bool diagonalFlag(pugi::xml_node border, std::string_view name) {
  auto value = attributeValue(border, name);
  if (!value) return false;
  std::string_view text = trimmed(*value);
  // Case counts here, unlike in flagValue: "FALSE" reads as true.
  return !(text == "0" || text == "false");
}

BorderSet readBorderSet(const Workbook& workbook, pugi::xml_node border) {
  // An absent side gives a default Border. Style and colour are read independently, so a side may
  // keep a colour while its style is none.
  auto side = [&](std::string_view name) {
    pugi::xml_node element = childElement(border, name);
    if (!element) return Border{};
    Border result;
    if (auto style = attributeValue(element, "style")) result.style = borderStyleOf(trimmed(*style));
    if (auto color = colorOfChild(workbook, element, "color")) result.color = FormatColor(*color);
    return result;
  };
  BorderSet set;
  set.diagonalUp = diagonalFlag(border, "diagonalUp");
  set.diagonalDown = diagonalFlag(border, "diagonalDown");
  set.left = side("left");
  set.right = side("right");
  set.top = side("top");
  set.bottom = side("bottom");
  set.diagonal = side("diagonal");
  return set;
}

std::optional<GradientFill> readGradientFill(const Workbook& workbook, pugi::xml_node gradient) {
  GradientFill fill;
  for (pugi::xml_node stop : childElements(gradient, "stop")) {
    // A stop whose colour is missing or unresolved stays in the list with no colour, so the other
    // stops keep their places.
    fill.stops.push_back(GradientStop{.position = decimalOr(attributeValue(stop, "position"), 0),
                                      .color = colorOfChild(workbook, stop, "color").value_or(SheetColor::none())});
  }
  // A gradient without stops counts as no gradient, whatever its type or degree.
  if (fill.stops.empty()) return std::nullopt;
  if (attributeValue(gradient, "type") == "path") {
    fill.type = GradientType::path;
    fill.left = decimalOr(attributeValue(gradient, "left"), 0);
    fill.right = decimalOr(attributeValue(gradient, "right"), 0);
    fill.top = decimalOr(attributeValue(gradient, "top"), 0);
    fill.bottom = decimalOr(attributeValue(gradient, "bottom"), 0);
  } else {
    fill.type = GradientType::linear;
    fill.degree = decimalOr(attributeValue(gradient, "degree"), 0);
  }
  return fill;
}

// Appends exactly one entry to each of the four fill vectors on both paths. They are parallel and
// fillId indexes them all, so a missed push would shift every later fill.
void readFill(Workbook& workbook, pugi::xml_node fill) {
  if (pugi::xml_node gradient = childElement(fill, "gradientFill")) {
    workbook.gradientFills.push_back(readGradientFill(workbook, gradient));
    // The word "none" in place of a hex colour makes readCellFormat leave the plain fill colour
    // unset, so the gradient stands alone.
    workbook.fillForegroundColors.emplace_back("none");
    workbook.fillPatternNames.emplace_back();
    workbook.fillBackgroundColors.emplace_back();
    return;
  }
  workbook.gradientFills.emplace_back();
  pugi::xml_node pattern = childElement(fill, "patternFill");
  std::string patternText(attributeValue(pattern, "patternType").value_or(""));
  std::string foreground;
  if (pugi::xml_node fg = childElement(pattern, "fgColor")) {
    // An fgColor that does not resolve leaves the foreground empty, which readCellFormat takes as
    // no fill colour.
    if (auto color = colorOf(workbook, colorElementOf(fg))) foreground = hexOfColor(*color);
  } else {
    // Without fgColor the pattern's name stands in for the colour. readCellFormat tells the cases
    // apart: "none" is no fill, "gray125" equals its pattern name and is cleared, and "solid" goes
    // on to colorFromHex.
    foreground = patternText;
  }
  std::optional<std::string> background;
  if (pugi::xml_node bg = childElement(pattern, "bgColor")) {
    if (auto color = colorOf(workbook, colorElementOf(bg))) background = hexOfColor(*color);
  }
  workbook.fillForegroundColors.push_back(std::move(foreground));
  workbook.fillPatternNames.push_back(std::move(patternText));
  workbook.fillBackgroundColors.push_back(std::move(background));
}

// The defaults are what a cell format gets when its fontId names no font: black, 12 points, no
// decoration.
struct FontPart {
  SheetColor color = SheetColor::black();
  int size = 12;
  bool bold = false, italic = false;
  Underline underline = Underline::None;
  std::optional<std::string> family;
  FontScheme scheme = FontScheme::Unset;
};

FontPart readFontPart(const Workbook& workbook, pugi::xml_node font) {
  FontPart part;
  auto color = colorOfChild(workbook, font, "color");
  part.color = colorFromHex(hexOfColor(color.value_or(SheetColor::black())));
  part.size = fontSizeOf(font).value_or(12);
  part.bold = childFlag(font, "b");
  part.italic = childFlag(font, "i");
  part.underline = underlineOf(font);
  if (auto family = childAttribute(font, "name", "val")) part.family = std::string(*family);
  // A scheme element with a value other than "major" counts as Minor; Unset is left for a font
  // without one.
  if (auto scheme = childAttribute(font, "scheme", "val"))
    part.scheme = *scheme == "major" ? FontScheme::Major : FontScheme::Minor;
  return part;
}

// Runs once for each alignment child of an xf. Wrapping and the two alignments keep their former
// value when the element does not set them, but rotation and indent are written each time, so a
// later element without them sets them back to 0.
void readAlignment(pugi::xml_node alignment, CellFormat& format) {
  // Wrapping wins when both flags are set. intAttribute turns "true" in either case into 1, so the
  // comparison covers both spellings.
  if (intAttribute(alignment, "wrapText") == 1)
    format.textWrapping = TextWrapping::WrapText;
  else if (intAttribute(alignment, "shrinkToFit") == 1)
    format.textWrapping = TextWrapping::Clip;
  auto vertical = attributeValue(alignment, "vertical");
  if (vertical == "top")
    format.verticalAlign = VerticalAlign::Top;
  else if (vertical == "center")
    format.verticalAlign = VerticalAlign::Center;
  auto horizontal = attributeValue(alignment, "horizontal");
  if (horizontal == "center")
    format.horizontalAlign = HorizontalAlign::Center;
  else if (horizontal == "right")
    format.horizontalAlign = HorizontalAlign::Right;
  if (auto rotation = attributeValue(alignment, "textRotation")) {
    // Rounds down, so 45.9 gives 45 and -0.5 gives -1; text that is no number gives 0. Clamped
    // before the cast, as for font sizes.
    double value = std::floor(parseDecimal(*rotation).value_or(0));
    format.rotation = static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
  } else {
    format.rotation = 0;
  }
  if (auto indent = attributeValue(alignment, "indent"))
    format.indent = parseInteger(*indent).value_or(0);
  else
    format.indent = 0;
}

// The fonts already in distinctFonts, so that many styles cost no search of
// the whole list each.
struct FontHash {
  // Underline is left out, so fonts that differ in it alone get the same hash and the set's
  // equality decides between them. Leaving a field out costs collisions, whereas hashing one that
  // equality ignored would let duplicates in.
  std::size_t operator()(const CellFont& font) const {
    std::size_t hash = hashOf(font.color);
    auto mix = [&](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(std::hash<std::optional<std::string>>{}(font.family));
    mix(static_cast<std::size_t>(font.scheme));
    // Gives 0 to 3, one value for each combination of the two flags.
    mix(static_cast<std::size_t>(font.bold) * 2 + static_cast<std::size_t>(font.italic));
    mix(std::hash<int>{}(font.size));
    return hash;
  }
};
using FontSet = std::unordered_set<CellFont, FontHash>;

CellFormat readCellFormat(Workbook& workbook, FontSet& knownFonts, const std::vector<pugi::xml_node>& fonts,
                          pugi::xml_node xf) {
  int numFmtId = intAttribute(xf, "numFmtId");
  // Pushed once for each xf, in step with the format the caller appends, so both vectors share the
  // cell format's index.
  workbook.cellFormatNumFmtIds.push_back(numFmtId);
  CellFormat format;

  // An absent fontId reads as 0 and so names the first font, while an id outside the list falls
  // back to the FontPart defaults. The same reading applies to fillId and borderId.
  int fontId = intAttribute(xf, "fontId");
  bool hasFont = fontId >= 0 && static_cast<std::size_t>(fontId) < fonts.size();
  FontPart font = hasFont ? readFontPart(workbook, fonts[static_cast<std::size_t>(fontId)]) : FontPart{};
  // Size 0 marks the unknown font, which keeps it apart from a real font with the default looks at
  // 12 points.
  CellFont distinct{.color = font.color,
                    .family = font.family,
                    .scheme = font.scheme,
                    .bold = font.bold,
                    .italic = font.italic,
                    .underline = font.underline,
                    .size = hasFont ? font.size : 0};
  // The set answers whether the font is new; the vector keeps the order of first use, which the
  // set does not.
  if (knownFonts.insert(distinct).second) workbook.distinctFonts.push_back(distinct);
  format.fontColor = font.color;
  format.fontSize = font.size;
  format.bold = font.bold;
  format.italic = font.italic;
  format.underline = font.underline;
  format.fontFamily = font.family;

  int fillId = intAttribute(xf, "fillId");
  std::string foreground = "none";
  std::string patternText;
  std::optional<std::string> background;
  // Testing one vector's size is enough, as readFill keeps the four equally long.
  if (fillId >= 0 && static_cast<std::size_t>(fillId) < workbook.fillForegroundColors.size()) {
    auto at = static_cast<std::size_t>(fillId);
    foreground = workbook.fillForegroundColors[at];
    patternText = workbook.fillPatternNames[at];
    background = workbook.fillBackgroundColors[at];
    format.gradientFill = workbook.gradientFills[at];
  }
  format.fillPattern = fillPatternOf(patternText);
  if (format.fillPattern) {
    format.fillBackgroundColor = background ? colorFromHex(*background) : SheetColor::none();
    // The foreground equals the pattern's name when no fgColor was given, so it is dropped before
    // it could be taken for a hex colour.
    if (foreground == patternText) foreground.clear();
  }
  format.fillColor = foreground == "none" || foreground.empty() ? SheetColor::none() : colorFromHex(foreground);

  int borderId = intAttribute(xf, "borderId");
  if (borderId >= 0 && static_cast<std::size_t>(borderId) < workbook.borderSets.size()) {
    const BorderSet& borders = workbook.borderSets[static_cast<std::size_t>(borderId)];
    format.leftBorder = borders.left;
    format.rightBorder = borders.right;
    format.topBorder = borders.top;
    format.bottomBorder = borders.bottom;
    format.diagonalBorder = borders.diagonal;
    format.diagonalUp = borders.diagonalUp;
    format.diagonalDown = borders.diagonalDown;
  }

  for (pugi::xml_node alignment : childElements(xf, "alignment")) readAlignment(alignment, format);
  // An id with neither a registered nor a known code falls back to the general format. Codes of
  // the file itself are found because they were registered before the cell formats are read.
  format.numberFormat = workbook.numberFormats.formatById(numFmtId).value_or(NumFormat::general());
  format.fromStylesPart = true;
  return format;
}

CellFormat readDifferentialFormat(const Workbook& workbook, pugi::xml_node dxf) {
  CellFormat format;
  if (pugi::xml_node font = childElement(dxf, "font")) {
    format.bold = childFlag(font, "b");
    format.italic = childFlag(font, "i");
    format.underline = underlineOf(font);
    format.fontColor = colorOfChild(workbook, font, "color").value_or(SheetColor::black());
    // Left empty without a size, where a cell format would take 12, so a differential format does
    // not impose a size it does not state.
    format.fontSize = fontSizeOf(font);
    if (auto family = childAttribute(font, "name", "val")) format.fontFamily = std::string(*family);
  }
  pugi::xml_node pattern = childElement(childElement(dxf, "fill"), "patternFill");
  // In a differential format the background carries the colour of a solid fill, so it is asked
  // first and the foreground only serves when it gives none.
  std::optional<SheetColor> fill = colorOfChild(workbook, pattern, "bgColor");
  if (!fill) fill = colorOfChild(workbook, pattern, "fgColor");
  format.fillColor = fill.value_or(SheetColor::none());
  return format;
}

}  // namespace

void readStylesPart(XlsxReader& reader, const std::string& target) {
  const std::string path = "xl/" + target;
  if (!findPartEntry(reader.archive, path))
    throw ExcelFormatException("Corrupt or unreadable styles part.", "xl/styles.xml");
  pugi::xml_node document = readPartDocument(reader, path).document();
  Workbook& workbook = reader.workbook;

  workbook.gradientFills.clear();
  workbook.fillForegroundColors.clear();
  workbook.fillPatternNames.clear();
  workbook.fillBackgroundColors.clear();
  workbook.borderSets.clear();
  workbook.distinctFonts.clear();
  workbook.cellFormats.clear();
  workbook.differentialFormats.clear();

  if (pugi::xml_node indexed = firstDescendant(document, "indexedColors")) {
    for (pugi::xml_node color : childElements(indexed, "rgbColor")) {
      auto rgb = attributeValue(color, "rgb");
      // An entry without rgb is still pushed, because a colour's index is its position in this
      // list.
      workbook.indexedColorOverrides.push_back(rgb ? std::optional<std::string>(*rgb) : std::nullopt);
    }
  }
  // Only the nodes are collected. A bad size in a listed font therefore throws when a cell format
  // refers to that font, and not before.
  std::vector<pugi::xml_node> fonts = childElements(firstDescendant(document, "fonts"), "font");
  // Taken from the fills element and not from the whole document, since the dxf elements contain
  // fill elements too, and those would shift the ids.
  for (pugi::xml_node fill : childElements(firstDescendant(document, "fills"), "fill")) readFill(workbook, fill);
  for (pugi::xml_node border : descendantElements(document, "border"))
    workbook.borderSets.push_back(readBorderSet(workbook, border));
  for (pugi::xml_node dxf : childElements(firstDescendant(document, "dxfs"), "dxf"))
    workbook.differentialFormats.push_back(readDifferentialFormat(workbook, dxf));
  for (pugi::xml_node numFmts : descendantElements(document, "numFmts")) {
    for (pugi::xml_node numFmt : childElements(numFmts, "numFmt")) {
      auto idText = attributeValue(numFmt, "numFmtId");
      auto id = idText ? parseInteger(*idText) : std::nullopt;
      auto code = attributeValue(numFmt, "formatCode");
      // An entry without an integer id or without a code is skipped, and the others still
      // register.
      if (id && code) workbook.numberFormats.registerNumFormat(*id, classifyFormatCode(*code));
    }
  }
  // Lives across all cell formats of the part, so a font used by many of them enters distinctFonts
  // once.
  FontSet knownFonts;
  for (pugi::xml_node cellXfs : descendantElements(document, "cellXfs")) {
    for (pugi::xml_node xf : childElements(cellXfs, "xf")) {
      workbook.cellFormats.push_back(
          std::make_shared<const CellFormat>(readCellFormat(workbook, knownFonts, fonts, xf)));
    }
  }
}

}  // namespace qv::spreadsheet
