/*
 * Paints a scroll bar as a bare rounded thumb while QScrollBar keeps handling the input. The thumb
 * is derived from the slider rectangle the style reports, so what is seen stays where clicks and
 * drags take hold. Enter and leave events keep the hover flag, from which thumbColor picks the
 * opacity at the next paint.
 */
#include "core/ui/layout/themed_scroll_bar.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

ThemedScrollBar::ThemedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : ThemeAware<QScrollBar>(orientation, parent) {
  // QScrollBar claims to paint every pixel of itself; without taking that back, Qt would not draw
  // what lies beneath before the thumb.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAttribute(Qt::WA_Hover);
}

QSize ThemedScrollBar::sizeHint() const {
  const QSize platform = QScrollBar::sizeHint();
  return orientation() == Qt::Vertical ? QSize(kExtent, platform.height()) : QSize(platform.width(), kExtent);
}

QRect ThemedScrollBar::thumbRect() const {
  if (maximum() <= minimum()) return {};
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  // The inset is (10 - 6) / 2 = 2, so a vertical slider 10 wide and 50 long gives a thumb 6 wide
  // and 46 long.
  const int inset = (kExtent - kThumbWidth) / 2;
  return orientation() == Qt::Vertical ? QRect(slider.x() + (slider.width() - kThumbWidth) / 2, slider.y() + inset,
                                               kThumbWidth, slider.height() - 2 * inset)
                                       : QRect(slider.x() + inset, slider.y() + (slider.height() - kThumbWidth) / 2,
                                               slider.width() - 2 * inset, kThumbWidth);
}

QColor ThemedScrollBar::thumbColor() const {
  // A drag may leave the bar and clear m_hovered; isSliderDown keeps the thumb strong until
  // release.
  const bool strong = m_hovered || isSliderDown();
  return withOpacity(onSurfaceColor(this), strong ? 0.38 : 0.2);
}

void ThemedScrollBar::paintEvent(QPaintEvent*) {
  const QRect thumb = thumbRect();
  if (thumb.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(thumbColor());
  painter.drawRoundedRect(QRectF(thumb), kThumbWidth / 2.0, kThumbWidth / 2.0);
}

void ThemedScrollBar::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QScrollBar::enterEvent(event);
}

void ThemedScrollBar::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QScrollBar::leaveEvent(event);
}

}  // namespace qv::core::ui
