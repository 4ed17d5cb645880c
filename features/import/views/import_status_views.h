#pragma once

#include <QColor>
#include <QString>

#include "core/theme/app_theme.h"
#include "features/import/models/import_row_status.h"

class QPainter;
class QRectF;

namespace qv::importing {

// "READY", "FIX", "WILL ADD", "SKIPPED".
QString importStatusLabel(ImportRowStatus status);
// The status colour: accent, error, a colour of the scheme, muted.
QColor importStatusColor(const core::AppTheme& theme, ImportRowStatus status);
// The status label's style: capitals at 11 in the eyebrow style.
core::TextStyle importStatusLabelStyle(const core::AppTheme& theme, ImportRowStatus status);

inline constexpr double kImportStatusIconSize = 18;
// The status icon in the status colour, centred in the rectangle.
void paintImportStatusIcon(QPainter& painter, const QRectF& rect, const core::AppTheme& theme, ImportRowStatus status);

}  // namespace qv::importing
