#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRectF;

namespace qv::core {

// Icons are glyphs of the bundled Material icon font, named as the design
// language names them ("add", "check_circle", "chevron_right"); the font's
// ligatures turn the name into the glyph.
inline constexpr const char* kIconFamily = "Material Icons";

QFont iconFont(double size);
// Draws the icon centred in the rectangle at the size (logical pixels).
void paintIcon(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size);
// The icon's outline only, stroked: the outlined form of a filled glyph the
// font has no outlined twin of (an unpinned pin beside a pinned one).
void paintIconOutline(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color, double size,
                      double stroke = 1.5);

}  // namespace qv::core
