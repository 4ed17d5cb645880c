#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace qv::core {

// One style of the type scale: what a view needs to set a text.
struct TextStyle {
  QString family;
  double size = 14;
  int weight = 400;              // CSS-style weight, 100..900
  double letterSpacing = 0;      // logical pixels
  std::optional<double> height;  // line height as a multiple of the size
  QColor color;

  QFont font() const;
  // The line height in logical pixels (the font's own when height is unset).
  double lineHeight() const;

  TextStyle withSize(double newSize) const;
  TextStyle withWeight(int newWeight) const;
  TextStyle withColor(const QColor& newColor) const;

  bool operator==(const TextStyle&) const = default;
};

// Field by field at t; the family and weight switch halfway.
TextStyle lerpTextStyle(const TextStyle& a, const TextStyle& b, double t);
QColor lerpColor(const QColor& a, const QColor& b, double t);

}  // namespace qv::core
