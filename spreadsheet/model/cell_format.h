#pragma once

#include "spreadsheet/model/engine_enums.h"
#include "spreadsheet/model/num_format.h"
#include "spreadsheet/model/sheet_color.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::spreadsheet {

struct CellFont {
  SheetColor color = SheetColor::black();
  std::optional<std::string> family;
  FontScheme scheme = FontScheme::Unset;
  bool bold = false;
  bool italic = false;
  Underline underline = Underline::None;
  int size = 0;

  // The underline is not part of a font's identity.
  bool operator==(const CellFont& other) const {
    return color == other.color && family == other.family && scheme == other.scheme && bold == other.bold &&
           italic == other.italic && size == other.size;
  }
};

struct Border {
  std::optional<BorderStyle> style;
  std::optional<FormatColor> color;

  bool operator==(const Border&) const = default;
  // Border(borderStyle: BorderStyle.Thin, borderColorHex: FF000000)
  std::string toString() const;
  // hexOfColor of the colour, none without one.
  std::optional<std::string> borderColorHex() const;
};

struct BorderSet {
  Border left, right, top, bottom, diagonal;
  bool diagonalUp = false;
  bool diagonalDown = false;

  bool operator==(const BorderSet&) const = default;
};

struct GradientStop {
  double position = 0;
  SheetColor color;

  bool operator==(const GradientStop&) const = default;
};

struct GradientFill {
  GradientType type = GradientType::linear;
  double degree = 0, left = 0, right = 0, top = 0, bottom = 0;
  std::vector<GradientStop> stops;

  bool operator==(const GradientFill&) const = default;
};

// An indent level; a negative level is stored as 0.
class IndentLevel {
 public:
  IndentLevel(int level = 0) : m_level(level < 0 ? 0 : level) {}  // NOLINT: implicit by design
  operator int() const { return m_level; }                        // NOLINT

 private:
  int m_level;
};

// A cell's formatting. Build it with designated initialisers; every colour
// given is normalised on the way in (FormatColor).
struct CellFormat {
  FormatColor fontColor = SheetColor::black();
  FormatColor fillColor;
  std::optional<FillPatternType> fillPattern;
  FormatColor fillBackgroundColor;
  std::optional<GradientFill> gradientFill;
  std::optional<std::string> fontFamily;
  FontScheme fontScheme = FontScheme::Unset;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Bottom;
  std::optional<TextWrapping> textWrapping;
  bool bold = false;
  bool italic = false;
  Underline underline = Underline::None;
  std::optional<int> fontSize;
  int rotation = 0;
  IndentLevel indent;
  Border leftBorder, rightBorder, topBorder, bottomBorder, diagonalBorder;
  bool diagonalUp = false;
  bool diagonalDown = false;
  NumFormat numberFormat = NumFormat::general();
  // True for the formats many cells share (the styles part's entries and
  // the workbook's default format per number format).
  bool fromStylesPart = false;

  // Every field except fontScheme and fromStylesPart.
  bool operator==(const CellFormat& other) const;
};

// The fields copyCellFormat may replace; an unset member keeps the original.
struct CellFormatChanges {
  std::optional<NumFormat> numberFormat;
  std::optional<SheetColor> fontColor;
  std::optional<std::optional<std::string>> fontFamily;
  std::optional<std::optional<int>> fontSize;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<Underline> underline;
};

// A copy with the given changes; its fontScheme is Unset and it is never shared.
CellFormat copyCellFormat(const CellFormat& format, const CellFormatChanges& changes = {});

}  // namespace qv::spreadsheet
