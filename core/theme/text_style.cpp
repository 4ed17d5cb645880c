#include "core/theme/text_style.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace qv::core {

QFont TextStyle::font() const {
  QFont f(family);
  // Emoji come from the colour emoji font wherever the family has none
  // (reactions, the emoji sheet, messages, names).
  f.setFamilies({family, QStringLiteral("Noto Color Emoji")});
  // Sizes are logical pixels and may be fractional (15.5); QFont takes only
  // whole pixel sizes, so go through points at the screen's logical dpi.
  const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  f.setPointSizeF(size * 72.0 / dpi);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double TextStyle::lineHeight() const {
  if (height) return *height * size;
  return QFontMetricsF(font()).height();
}

TextStyle TextStyle::withSize(double newSize) const {
  TextStyle copy = *this;
  copy.size = newSize;
  return copy;
}

TextStyle TextStyle::withWeight(int newWeight) const {
  TextStyle copy = *this;
  copy.weight = newWeight;
  return copy;
}

TextStyle TextStyle::withColor(const QColor& newColor) const {
  TextStyle copy = *this;
  copy.color = newColor;
  return copy;
}

QColor lerpColor(const QColor& a, const QColor& b, double t) {
  const auto mix = [t](double x, double y) { return x + (y - x) * t; };
  QColor result;
  result.setRgbF(static_cast<float>(mix(a.redF(), b.redF())), static_cast<float>(mix(a.greenF(), b.greenF())),
                 static_cast<float>(mix(a.blueF(), b.blueF())), static_cast<float>(mix(a.alphaF(), b.alphaF())));
  return result;
}

TextStyle lerpTextStyle(const TextStyle& a, const TextStyle& b, double t) {
  const auto mix = [t](double x, double y) { return x + (y - x) * t; };
  TextStyle result = t < 0.5 ? a : b;
  result.size = mix(a.size, b.size);
  result.letterSpacing = mix(a.letterSpacing, b.letterSpacing);
  if (a.height && b.height) result.height = mix(*a.height, *b.height);
  result.color = lerpColor(a.color, b.color, t);
  return result;
}

}  // namespace qv::core
