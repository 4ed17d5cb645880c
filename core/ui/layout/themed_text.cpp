/*
 * Draws a text and an icon whose style and colour are functions of the theme, called again at each
 * measure or paint, so nothing themed is cached here. The text's size methods and its paintEvent
 * share the same style, shown text and options, which keeps the measured size in line with what is
 * drawn. Setters that can alter the text's size ask for a new layout as well as a repaint; those
 * of the icon only repaint.
 */
#include "core/ui/layout/themed_text.h"

#include <QPainter>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"

namespace qv::core::ui {

ThemedText::ThemedText(QString text, ThemeTextStyle style, TextLayoutOptions options, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_style(std::move(style)), m_options(options) {
  setText(text);
  // A wrapping text may grow past its one-line hint: a fixed policy would
  // cap it at that hint.
  QSizePolicy policy(QSizePolicy::Preferred, m_options.maxLines == 1 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
  policy.setHeightForWidth(m_options.maxLines != 1);
  setSizePolicy(policy);
}

void ThemedText::setText(const QString& text) {
  // An unchanged text costs no new layout, so callers may set it as often as they like.
  if (text == m_text) return;
  m_text = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

QString ThemedText::shownText() const { return m_uppercase ? m_text.toUpper() : m_text; }

void ThemedText::setUppercase(bool uppercase) {
  // Capitals usually differ in width from the text as given, so the layout has to measure again.
  m_uppercase = uppercase;
  updateGeometry();
  update();
}

void ThemedText::setStyle(ThemeTextStyle style) {
  m_style = std::move(style);
  updateGeometry();
  update();
}

TextStyle ThemedText::style() const { return m_style(themeOf(this)); }

// Sizes are the text's plus the contents margins, which it is painted within.
QSize ThemedText::sizeHint() const {
  // The huge width stands for no limit: the hint is the size without wrapping for want of room.
  const QSizeF size = measureText(style(), shownText(), 1e9, m_options);
  // One pixel over the advance: eliding may cut a text given exactly its
  // fractional advance.
  const QSize text(int(std::ceil(size.width())) + 1, int(std::ceil(std::max(size.height(), style().lineHeight()))));
  return text.grownBy(contentsMargins());
}

QSize ThemedText::minimumSizeHint() const {
  // A text that can be elided or wrapped may shrink to no width, but keeps one line's height; any
  // other needs its full hint.
  if (m_options.elide || m_options.maxLines != 1)
    return QSize(0, int(std::ceil(style().lineHeight()))).grownBy(contentsMargins());
  return sizeHint();
}

bool ThemedText::hasHeightForWidth() const { return m_options.maxLines != 1; }

int ThemedText::heightForWidth(int width) const {
  const TextStyle s = style();
  const QMargins margins = contentsMargins();
  // The text gets the width less the side margins, and at least 1 when they use it all up. The
  // line height below is a floor, so an empty text still takes a line.
  const QSizeF size = measureText(s, shownText(), std::max(1, width - margins.left() - margins.right()), m_options);
  return int(std::ceil(std::max(size.height(), s.lineHeight()))) + margins.top() + margins.bottom();
}

void ThemedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintText(painter, contentsRect(), style(), shownText(), m_options);
}

ThemedIcon::ThemedIcon(QString name, double size, ThemeColor color, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_name(std::move(name)), m_size(size), m_color(std::move(color)) {
  // The size is fixed once, rounded up to whole pixels: 18.5 gives a square of 19.
  setFixedSize(sizeHint());
}

void ThemedIcon::setName(const QString& name) {
  if (name == m_name) return;
  m_name = name;
  update();
}

QColor ThemedIcon::color() const { return m_color(themeOf(this)); }

void ThemedIcon::setColor(ThemeColor color) {
  m_color = std::move(color);
  update();
}

QSize ThemedIcon::sizeHint() const {
  const int side = int(std::ceil(m_size));
  return QSize(side, side);
}

void ThemedIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintIcon(painter, rect(), m_name, color(), m_size);
}

}  // namespace qv::core::ui
