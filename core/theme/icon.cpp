/*
 * Draws icons by setting their names as text in the icon font, either filled through drawText or
 * as a stroked path. Both ways take their font from iconFont, and both leave the painter's state
 * as they found it.
 */
#include "core/theme/icon.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QTextLayout>

#include "core/theme/app_fonts.h"

namespace qv::core {

QFont iconFont(double size) {
  // The family has to be registered before a QFont asks for it by name, or another font could be
  // substituted.
  registerAppFonts();
  QFont font(QString::fromLatin1(kIconFamily));
  // Pixel sizes must be positive whole numbers: 23.6 becomes 24, and 0.3 rounds to 0 and is raised
  // to 1.
  font.setPixelSize(qMax(1, qRound(size)));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void paintIcon(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size) {
  if (name.isEmpty()) return;
  painter.save();
  painter.setFont(iconFont(size));
  painter.setPen(color);
  painter.drawText(rect, Qt::AlignCenter, name);
  painter.restore();
}

void paintIconOutline(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size,
                      double stroke) {
  if (name.isEmpty()) return;
  // The ligature's glyphs as shaped, then their outlines.
  QTextLayout layout(name, iconFont(size));
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QPainterPath path;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) path.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
  }
  if (path.isEmpty()) return;
  // Centres the drawn shape itself, where paintIcon centres the line of text; the stroke then
  // spreads half its width to either side.
  path.translate(rect.center() - path.boundingRect().center());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

}  // namespace qv::core
