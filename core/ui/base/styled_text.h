#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "core/theme/text_style.h"

class QPainter;

// Text set in a TextStyle: its font, letter spacing, line height and colour.
namespace qv::core::ui {

struct TextLayoutOptions {
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  int maxLines = 1;   // 0: as many as the width needs
  bool elide = true;  // cut the last line with an ellipsis
};

// The size the text needs within maxWidth (its natural width when that is less).
QSizeF measureText(const TextStyle& style, const QString& text, double maxWidth = 1e9,
                   const TextLayoutOptions& options = {});

// Paints the text in the rectangle, the block aligned as given.
void paintText(QPainter& painter, const QRectF& rect, const TextStyle& style, const QString& text,
               const TextLayoutOptions& options = {});

// The colour at opacity x its own alpha.
QColor withOpacity(const QColor& colour, double opacity);

}  // namespace qv::core::ui
