#pragma once

#include <QRectF>
#include <QString>

#include "core/theme/text_style.h"

class QPainter;

namespace qv::core::ui {

// The content of the pill views: an optional icon, a gap, then a one-line
// label that gives way to an ellipsis before the icon does.
struct IconLabelRow {
  QString icon;
  double iconSize = 0;
  double gap = 0;
  TextStyle style;  // colour is the icon's too
  QString label;
};

// The row's natural width.
double iconLabelRowWidth(const IconLabelRow& row);
// Its narrowest width: the icon and an ellipsis.
double iconLabelRowMinimumWidth(const IconLabelRow& row);

// Paints the row inside box less the side padding, centred or from the start.
void paintIconLabelRow(QPainter& painter, const QRectF& box, double padding, const IconLabelRow& row,
                       bool centred = true);

}  // namespace qv::core::ui
