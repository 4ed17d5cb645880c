/*
 * Draws a rounded label for one update state, fixed when the chip is made. Text and style are
 * worked out from that state on each call, and sizeHint and paintEvent share them and the padding,
 * so the measured size matches what is painted.
 */
#include "app/update/update_status_chip.h"

#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "features/accounts/views/about/about_info.h"

namespace qv::app {

UpdateStatusChip::UpdateStatusChip(accounts::UpdateState state, QMargins padding, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_state(state), m_padding(padding) {
  setObjectName(QStringLiteral("update_status_chip"));
}

QString UpdateStatusChip::text() const { return accounts::updateStateText(m_state); }

core::TextStyle UpdateStatusChip::style() const {
  const core::PavTheme& pav = core::pavThemeOf(this);
  // The last branch takes every state but the first two, so a failed check shows in the theme's
  // error colour.
  const QColor color = m_state == accounts::UpdateState::upToDate          ? pav.attendanceIn
                       : m_state == accounts::UpdateState::updateAvailable ? QColor(0xC0, 0x8A, 0x1E)
                                                                           : core::themeOf(this).scheme.error;
  return core::eyebrowTextStyle(pav, 9.5, {.color = color, .spacingFactor = 0.12});
}

QSize UpdateStatusChip::sizeHint() const {
  const QSizeF text = core::ui::measureText(style(), this->text());
  // Rounded up so the text is not clipped: 61.2 wide with 8 of padding on each side gives 62 + 16
  // = 78.
  return QSize(int(std::ceil(text.width())) + m_padding.left() + m_padding.right(),
               int(std::ceil(text.height())) + m_padding.top() + m_padding.bottom());
}

void UpdateStatusChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  QColor fill = theme.scheme.onSurface;
  fill.setAlphaF(theme.isDark() ? 0.06 : 0.05);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  const QRectF area(rect());
  // A radius of half the height makes the ends semicircles at any size.
  painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
  core::ui::paintText(painter, area.marginsRemoved(m_padding), style(), text(), {.alignment = Qt::AlignCenter});
}

}  // namespace qv::app
