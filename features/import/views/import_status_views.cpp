/*
 * Maps a row's status to the label, colour and icon it is drawn with. The label style and the
 * painted icon both take their colour from importStatusColor, so the two match for a status.
 */
#include "features/import/views/import_status_views.h"

#include <QPainter>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"

namespace qv::importing {

namespace {

QString iconName(ImportRowStatus status) {
  switch (status) {
    case ImportRowStatus::ready: return QStringLiteral("check_circle");
    case ImportRowStatus::needsFix: return QStringLiteral("error_outline");
    case ImportRowStatus::duplicate: return QStringLiteral("content_copy");
    case ImportRowStatus::skipped: return QStringLiteral("remove_circle_outline");
  }
  // Reached only by a value outside the enum. The switch has no default, so compilers that warn
  // about unhandled enumerators can point out a new status.
  return {};
}

}  // namespace

QString importStatusLabel(ImportRowStatus status) {
  switch (status) {
    case ImportRowStatus::ready: return QStringLiteral("READY");
    case ImportRowStatus::needsFix: return QStringLiteral("FIX");
    // A duplicate is a row created despite its taken name, so it is labelled by what will happen
    // to it.
    case ImportRowStatus::duplicate: return QStringLiteral("WILL ADD");
    case ImportRowStatus::skipped: return QStringLiteral("SKIPPED");
  }
  return {};
}

QColor importStatusColor(const core::AppTheme& theme, ImportRowStatus status) {
  switch (status) {
    case ImportRowStatus::ready: return theme.pav.accent;
    case ImportRowStatus::needsFix: return theme.scheme.error;
    case ImportRowStatus::duplicate: return theme.scheme.tertiary;
    // Shares the muted colour with values outside the enum.
    case ImportRowStatus::skipped: break;
  }
  return theme.pav.muted;
}

core::TextStyle importStatusLabelStyle(const core::AppTheme& theme, ImportRowStatus status) {
  return core::eyebrowTextStyle(theme.pav, 11, {.color = importStatusColor(theme, status), .spacingFactor = 0.08});
}

void paintImportStatusIcon(QPainter& painter, const QRectF& rect, const core::AppTheme& theme, ImportRowStatus status) {
  core::paintIcon(painter, rect, iconName(status), importStatusColor(theme, status), kImportStatusIconSize);
}

}  // namespace qv::importing
