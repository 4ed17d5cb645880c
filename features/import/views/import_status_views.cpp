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
  return {};
}

core::ui::ThemeTextStyle labelStyle(ImportRowStatus status) {
  return [status](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 11, {.color = importStatusColor(status)(theme), .spacingFactor = 0.08});
  };
}

}  // namespace

QString importStatusLabel(ImportRowStatus status) {
  switch (status) {
    case ImportRowStatus::ready: return QStringLiteral("READY");
    case ImportRowStatus::needsFix: return QStringLiteral("FIX");
    case ImportRowStatus::duplicate: return QStringLiteral("WILL ADD");
    case ImportRowStatus::skipped: return QStringLiteral("SKIPPED");
  }
  return {};
}

core::ui::ThemeColor importStatusColor(ImportRowStatus status) {
  switch (status) {
    case ImportRowStatus::ready: return [](const core::AppTheme& theme) { return theme.pav.accent; };
    case ImportRowStatus::needsFix: return [](const core::AppTheme& theme) { return theme.scheme.error; };
    case ImportRowStatus::duplicate: return [](const core::AppTheme& theme) { return theme.scheme.tertiary; };
    case ImportRowStatus::skipped: break;
  }
  return [](const core::AppTheme& theme) { return theme.pav.muted; };
}

ImportStatusIcon::ImportStatusIcon(ImportRowStatus status, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_status(status) {
  setFixedSize(18, 18);
  setAccessibleName(importStatusLabel(status));
}

void ImportStatusIcon::setStatus(ImportRowStatus status) {
  if (status == m_status) return;
  m_status = status;
  setAccessibleName(importStatusLabel(status));
  update();
}

void ImportStatusIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  core::paintIcon(painter, rect(), iconName(m_status), importStatusColor(m_status)(core::themeOf(this)), 18);
}

ImportStatusLabel::ImportStatusLabel(ImportRowStatus status, QWidget* parent)
    : ThemedText(importStatusLabel(status), labelStyle(status), {}, parent), m_status(status) {}

void ImportStatusLabel::setStatus(ImportRowStatus status) {
  m_status = status;
  setText(importStatusLabel(status));
  setStyle(labelStyle(status));
}

}  // namespace qv::importing
