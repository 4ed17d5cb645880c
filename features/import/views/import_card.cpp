/*
 * Paints the theme's rounded, outlined background behind whatever the card holds.
 */
#include "features/import/views/import_card.h"

#include <QPainter>

#include "core/theme/theme_access.h"

namespace qv::importing {

ImportCard::ImportCard() { setAttribute(Qt::WA_StyledBackground, false); }

void ImportCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  painter.setPen(QPen(theme.scheme.outlineVariant, 1));
  painter.setBrush(theme.scheme.surfaceContainerLow);
  // Half a pixel in on each side, the pen of width 1 stays within the widget's edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace qv::importing
