#include "core/ui/layout/themed_text.h"

#include <QPainter>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"

namespace qv::core::ui {

ThemedText::ThemedText(QString text, ThemeTextStyle style, TextLayoutOptions options, QWidget* parent)
    : ThemeAware<QWidget>(parent), style_(std::move(style)), options_(options) {
  setText(text);
  // A wrapping text may grow past its one-line hint: a fixed policy would
  // cap it at that hint.
  QSizePolicy policy(QSizePolicy::Preferred, options_.maxLines == 1 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
  policy.setHeightForWidth(options_.maxLines != 1);
  setSizePolicy(policy);
}

void ThemedText::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

QString ThemedText::shownText() const { return uppercase_ ? text_.toUpper() : text_; }

void ThemedText::setUppercase(bool uppercase) {
  uppercase_ = uppercase;
  updateGeometry();
  update();
}

void ThemedText::setStyle(ThemeTextStyle style) {
  style_ = std::move(style);
  updateGeometry();
  update();
}

TextStyle ThemedText::style() const { return style_(themeOf(this)); }

QSize ThemedText::sizeHint() const {
  const QSizeF size = measureText(style(), shownText(), 1e9, options_);
  // One pixel over the advance: eliding may cut a text given exactly its
  // fractional advance.
  return QSize(int(std::ceil(size.width())) + 1, int(std::ceil(std::max(size.height(), style().lineHeight()))));
}

QSize ThemedText::minimumSizeHint() const {
  if (options_.elide || options_.maxLines != 1) return QSize(0, int(std::ceil(style().lineHeight())));
  return sizeHint();
}

bool ThemedText::hasHeightForWidth() const { return options_.maxLines != 1; }

int ThemedText::heightForWidth(int width) const {
  const TextStyle s = style();
  const QSizeF size = measureText(s, shownText(), std::max(1, width), options_);
  return int(std::ceil(std::max(size.height(), s.lineHeight())));
}

void ThemedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintText(painter, rect(), style(), shownText(), options_);
}

ThemedIcon::ThemedIcon(QString name, double size, ThemeColor color, QWidget* parent)
    : ThemeAware<QWidget>(parent), name_(std::move(name)), size_(size), color_(std::move(color)) {
  setFixedSize(sizeHint());
}

QColor ThemedIcon::color() const { return color_(themeOf(this)); }

void ThemedIcon::setColor(ThemeColor color) {
  color_ = std::move(color);
  update();
}

QSize ThemedIcon::sizeHint() const {
  const int side = int(std::ceil(size_));
  return QSize(side, side);
}

void ThemedIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintIcon(painter, rect(), name_, color(), size_);
}

}  // namespace qv::core::ui
