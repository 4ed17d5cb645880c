/*
 * Draws a short text in capitals inside a thin rounded outline. The size hint and the painting use
 * the same style and the same capitals, so the fixed size fits what is drawn. The style is
 * resolved from the theme at each use, and a theme event triggers a new measurement and repaint.
 */
#include "core/ui/controls/pav_tag.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "core/theme/app_fonts.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

namespace {

constexpr double kTagPaddingH = 5;
constexpr double kTagPaddingV = 2;
constexpr double kRadius = 4;

TextStyle tagStyle(const QWidget* widget, const PavTagOptions& options) {
  const PavTheme& pav = pavThemeOf(widget);
  // A colour given in the options wins over the theme's accent and so stays the same when the
  // theme changes.
  return eyebrowTextStyle(pav, options.fontSize, {.color = options.color.value_or(pav.accent), .spacingFactor = 0.12});
}

}  // namespace

PavTag::PavTag(const QString& text, PavTagOptions options, QWidget* parent)
    : QWidget(parent), m_text(text), m_options(std::move(options)) {
  registerAppFonts();
  setAccessibleName(m_text);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PavTag::sizeHint() const {
  const QSizeF text = measureText(tagStyle(this, m_options), shownText());
  return QSize(static_cast<int>(std::ceil(text.width() + 2 * kTagPaddingH)),
               static_cast<int>(std::ceil(text.height() + 2 * kTagPaddingV)));
}

bool PavTag::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    updateGeometry();
    update();
  }
  return QWidget::event(event);
}

void PavTag::paintEvent(QPaintEvent*) {
  const TextStyle style = tagStyle(this, m_options);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withOpacity(style.color, 0.4), 1));
  painter.setBrush(Qt::NoBrush);
  // The 1 wide pen is centred on its path, so the half pixel inset keeps the stroke inside: on a
  // tag 40 wide the path runs from 0.5 to 39.5 and the line covers 0 to 40.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  paintText(painter, QRectF(rect()).adjusted(kTagPaddingH, kTagPaddingV, -kTagPaddingH, -kTagPaddingV), style,
            shownText(), {.alignment = Qt::AlignCenter});
}

}  // namespace qv::core::ui
