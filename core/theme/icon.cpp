#include "core/theme/icon.h"

#include <QPainter>
#include <QRectF>

#include "core/theme/app_fonts.h"

namespace qv::core {

QFont iconFont(double size) {
  registerAppFonts();
  QFont font(QString::fromLatin1(kIconFamily));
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

}  // namespace qv::core
