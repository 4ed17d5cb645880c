#pragma once

#include "spreadsheet/model/engine_enums.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// An ARGB hex text ("none" for no colour); name and type are set only for
// the entries of the named colour table. The tint is 0 in every colour the
// engine makes (theme tints are applied to the hex when resolved).
struct SheetColor {
  std::string hex;
  std::optional<std::string> name;
  std::optional<ColorType> type;
  double tint = 0.0;

  SheetColor() = default;
  explicit SheetColor(std::string hexText) : hex(std::move(hexText)) {}
  SheetColor(std::string hexText, std::optional<std::string> colorName, std::optional<ColorType> colorType)
      : hex(std::move(hexText)), name(std::move(colorName)), type(colorType) {}

  static SheetColor none();
  static SheetColor black();

  bool isNone() const { return hex == "none" && !name && !type; }
  // The tint is not part of a colour's identity.
  bool operator==(const SheetColor& other) const {
    return hex == other.hex && name == other.name && type == other.type;
  }
};

std::size_t hashOf(const SheetColor& color);

bool isHexColor(std::string_view text);
SheetColor colorFromHex(std::string_view text);
std::string hexOfColor(const SheetColor& color);
// #RRGGBB -> FFRRGGBB, #AARRGGBB -> AARRGGBB, anything else unchanged.
std::string expandHashHex(std::string_view text);
SheetColor normalizeColorForFormat(const SheetColor& color);
// Always "FF" followed by six upper-case characters: the alpha of an
// eight-character text is replaced, six characters gain it; other lengths
// give "FF000000".
std::string normalizeArgbHex(std::string_view text);
// HSL lightness tint. Throws std::invalid_argument when the tint is not 0
// and the six characters are not hexadecimal.
std::string applyTint(std::string_view text, double tint);

// A SheetColor in the form a CellFormat and a Border keep it: converting
// from any SheetColor applies normalizeColorForFormat, so a format can never
// hold a nameless colour that the named table knows, nor a "#" form.
class FormatColor {
 public:
  FormatColor() : m_color(SheetColor::none()) {}
  FormatColor(const SheetColor& color) : m_color(normalizeColorForFormat(color)) {}  // NOLINT: implicit by design

  const SheetColor& color() const { return m_color; }
  const std::string& hex() const { return m_color.hex; }
  operator const SheetColor&() const { return m_color; }  // NOLINT
  bool operator==(const FormatColor& other) const { return m_color == other.m_color; }

 private:
  SheetColor m_color;
};

}  // namespace qv::spreadsheet
