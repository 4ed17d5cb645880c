/*
 * Paints a fixed-size tick box from one flag and the current theme. It handles no clicks: the
 * owner calls setTicked(), which repaints when the flag really changes.
 */
#include "features/leagues/views/league_tick_box.h"

#include <QPainter>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"

namespace qv::leagues {

LeagueTickBox::LeagueTickBox(bool ticked, QWidget* parent) : QWidget(parent), m_ticked(ticked) {
  setObjectName(QStringLiteral("league_tick_box"));
  setFixedSize(20, 20);
}

void LeagueTickBox::setTicked(bool ticked) {
  if (ticked == m_ticked) return;
  m_ticked = ticked;
  update();
}

void LeagueTickBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  // The inset of 1 leaves room for the outline: a pen of 1.5 reaches 0.75 beyond the box and would
  // be cut off at the widget's edge without it.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (m_ticked) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.pav.accent);
    painter.drawRoundedRect(box, 4, 4);
    core::paintIcon(painter, box, QStringLiteral("check"), theme.scheme.onPrimary, 16);
  } else {
    painter.setPen(QPen(theme.pav.muted, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 4, 4);
  }
}

}  // namespace qv::leagues
