/*
 * Paints the logo from shapes and text, without an image, so it takes its colours from the theme
 * and scales to any size. paintLogoMark works on a given square alone, and PavLogo places that
 * square at the left, centred in height, with the word beside it.
 */
#include "core/ui/navigation/pav_logo.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

// Every measure is a share of the side, so the proportions hold at all sizes: a side of 100 gives
// a corner radius of 32, a stroke of 13 and a ring radius of 24.
void paintLogoMark(QPainter& painter, const QRectF& square, const QColor& background, const QColor& foreground) {
  const double side = square.width();
  QPainterPath tile;
  tile.addRoundedRect(square, 0.32 * side, 0.32 * side);
  painter.fillPath(tile, background);
  // Save and restore keep the clip, pen and brush from leaking into what the caller paints next.
  painter.save();
  painter.setClipPath(tile);
  const double stroke = 0.13 * side;
  const QPointF centre = square.center() - QPointF(0.03 * side, 0.03 * side);
  const double radius = 0.24 * side;
  painter.setPen(QPen(foreground, stroke, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  // The tail starts about 0.20 of the side from the centre, within the ring's stroke, which spans
  // 0.175 to 0.305, so no gap shows between them.
  painter.drawLine(centre + QPointF(0.14 * side, 0.14 * side), centre + QPointF(0.32 * side, 0.32 * side));
  painter.restore();
}

PavLogo::PavLogo(double size, double wordMarkSize, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_size(size), m_wordMarkSize(wordMarkSize) {
  setAccessibleName(kWordMark);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PavLogo::sizeHint() const {
  const TextStyle style = titleLargeStyle(this).withSize(m_wordMarkSize);
  const QSizeF word = measureText(style, kWordMark);
  // The gap of 12 must match the one in paintEvent, or the word is cut off or left with spare
  // room.
  return {qCeil(m_size + 12 + word.width()), qCeil(std::max(m_size, word.height()))};
}

void PavLogo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF mark(0, (height() - m_size) / 2, m_size, m_size);
  paintLogoMark(painter, mark, primaryColor(this), colorSchemeOf(this).onPrimary);
  const TextStyle style = titleLargeStyle(this).withSize(m_wordMarkSize);
  paintText(painter, QRectF(m_size + 12, 0, width() - m_size - 12, height()), style, kWordMark);
}

}  // namespace qv::core::ui
