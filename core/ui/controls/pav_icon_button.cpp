/*
 * Paints one icon on a round surface and accepts presses within that circle only. Painting and hit
 * testing take the circle from the same method, so the area that reacts matches the area drawn.
 * Colours are looked up again at each paint.
 */
#include "core/ui/controls/pav_icon_button.h"

#include <QPainter>
#include <QtMath>

#include "core/theme/icon.h"
#include "core/ui/controls/pill_surface.h"

namespace qv::core::ui {

PavIconButton::PavIconButton(const QString& icon, std::function<void()> action, PavIconButtonOptions options,
                             QWidget* parent)
    : InkPressable(parent), m_icon(icon), m_options(std::move(options)) {
  setToolTip(m_options.tooltip);
  setAccessibleName(m_options.tooltip);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAction(std::move(action));
}

// A repaint is enough here, as the size hint depends on the size option and not on the icon.
void PavIconButton::setIcon(const QString& icon, const QString& tooltip) {
  m_icon = icon;
  m_options.tooltip = tooltip;
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  update();
}

QSize PavIconButton::sizeHint() const {
  const int side = qCeil(m_options.size);
  return QSize(side, side);
}

void PavIconButton::pressableChanged() { setAnnouncedEnabled(hasAction()); }

QRectF PavIconButton::circleRect() const {
  // The circle shrinks to fit and stays centred: size 40 in a 30 by 50 widget gives a circle 30
  // wide at (0, 10).
  const double side = std::min({m_options.size, double(width()), double(height())});
  return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

bool PavIconButton::hitTest(const QPointF& position) const {
  const QRectF circle = circleRect();
  const QPointF d = position - circle.center();
  // Compares squared distance with squared radius, which needs no root. For a circle 40 wide the
  // limit is 400; a corner, 20 away both ways, gives 800 and misses.
  return d.x() * d.x() + d.y() * d.y() <= circle.width() * circle.width() / 4;
}

void PavIconButton::paintEvent(QPaintEvent*) {
  const PillColors colors = pillColors(m_options.tier, this);
  QPainter painter(this);
  const QRectF circle = circleRect();
  paintPillSurface(painter, circle, kStadiumRadius, colors);
  paintStateLayer(painter, roundedShape(circle, kStadiumRadius), colors.foreground);
  paintIcon(painter, circle, m_icon, colors.foreground, m_options.iconSize);
}

}  // namespace qv::core::ui
