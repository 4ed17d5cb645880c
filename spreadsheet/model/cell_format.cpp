/*
 * Compares, copies and prints cell formats. Equality works on a tuple of fields, and
 * copyCellFormat applies its changes to a full copy, leaving the source format untouched.
 */
#include "spreadsheet/model/cell_format.h"

#include <tuple>

namespace qv::spreadsheet {

std::optional<std::string> Border::borderColorHex() const {
  if (!color) return std::nullopt;
  return hexOfColor(*color);
}

std::string Border::toString() const {
  // The qualified name is needed because the member toString hides the overloads of the namespace.
  return "Border(borderStyle: " + (style ? qv::spreadsheet::toString(*style) : "null") +
         ", borderColorHex: " + borderColorHex().value_or("null") + ")";
}

bool CellFormat::operator==(const CellFormat& other) const {
  // std::tie holds references, so nothing is copied. A field added to CellFormat affects equality
  // only once it is listed here.
  auto fields = [](const CellFormat& f) {
    return std::tie(f.fontColor, f.fillColor, f.fillPattern, f.fillBackgroundColor, f.gradientFill, f.fontFamily,
                    f.horizontalAlign, f.verticalAlign, f.textWrapping, f.bold, f.italic, f.underline, f.fontSize,
                    f.rotation, f.indent, f.leftBorder, f.rightBorder, f.topBorder, f.bottomBorder, f.diagonalBorder,
                    f.diagonalUp, f.diagonalDown, f.numberFormat);
  };
  return fields(*this) == fields(other);
}

CellFormat copyCellFormat(const CellFormat& format, const CellFormatChanges& changes) {
  CellFormat copy = format;
  if (changes.numberFormat) copy.numberFormat = *changes.numberFormat;
  if (changes.fontColor) copy.fontColor = *changes.fontColor;
  // The outer optional says whether to change the family; an empty inner one clears it. fontSize
  // works the same way.
  if (changes.fontFamily) copy.fontFamily = *changes.fontFamily;
  if (changes.fontSize) copy.fontSize = *changes.fontSize;
  if (changes.bold) copy.bold = *changes.bold;
  if (changes.italic) copy.italic = *changes.italic;
  if (changes.underline) copy.underline = *changes.underline;
  // Both resets happen even when no change is given.
  copy.fontScheme = FontScheme::Unset;
  copy.fromStylesPart = false;
  return copy;
}

}  // namespace qv::spreadsheet
