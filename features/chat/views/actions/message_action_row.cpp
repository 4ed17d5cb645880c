/*
 * Draws one entry of a message's menu and reports the size it needs. sizeHint and paintEvent work
 * from the same gaps, icon sizes and text style, picked by m_compact, so a change in one must be
 * made in the other or the label no longer fits. Presses are handled by Pressable, which gets the
 * action in the constructor.
 */
#include "features/chat/views/actions/message_action_row.h"

#include <QPainter>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"

namespace qv::chat {

namespace {
constexpr int kIconGap = 12;
constexpr int kSidePadding = 14;
}  // namespace

MessageActionRow::MessageActionRow(Icon icon, QString label, std::function<void()> action, bool destructive,
                                   bool compact, QWidget* parent)
    : Pressable(parent),
      m_icon(std::move(icon)),
      m_label(std::move(label)),
      m_destructive(destructive),
      m_compact(compact) {
  setAction(std::move(action));
  setAccessibleName(m_label);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

QSize MessageActionRow::sizeHint() const {
  const core::AppTheme& theme = core::themeOf(this);
  const core::TextStyle style = m_compact ? theme.text.bodyMedium : theme.text.bodyLarge;
  const double iconSize = m_compact ? 18 : 20;
  // The cast drops the fraction, so one pixel is added to keep the label from being cut. A compact
  // row with a label 40.6 wide needs 28 + 18 + 12 + 40.6 = 98.6, which gives 99.
  const int width = int(kSidePadding * 2 + iconSize + kIconGap + core::ui::measureText(style, m_label).width()) + 1;
  return QSize(width, m_compact ? 36 : 44);
}

void MessageActionRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::AppTheme& theme = core::themeOf(this);
  if (isHovered() || isPressed())
    painter.fillRect(rect(), core::ui::withOpacity(theme.scheme.onSurface, isPressed() ? 0.12 : 0.08));
  const QColor color = m_destructive ? theme.scheme.error : theme.scheme.onSurface;
  const double iconSize = m_compact ? 18 : 20;
  const QRectF icon(kSidePadding, (height() - iconSize) / 2.0, iconSize, iconSize);
  if (m_icon.outlined) {
    core::paintIconOutline(painter, icon, m_icon.name, color, iconSize);
  } else {
    core::paintIcon(painter, icon, m_icon.name, color, iconSize);
  }
  const core::TextStyle style = (m_compact ? theme.text.bodyMedium : theme.text.bodyLarge).withColor(color);
  // The label takes what the icon leaves: in a compact row the icon spans 14 to 32, so the text
  // starts at 44 and stops 14 short of the right edge.
  const QRectF text(icon.right() + kIconGap, 0, width() - icon.right() - kIconGap - kSidePadding, height());
  core::ui::paintText(painter, text, style, m_label);
}

bool MessageActionRow::event(QEvent* event) {
  if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
  // The theme's text style decides the width, so the layout has to ask for sizeHint again.
  if (core::isAmbientThemeEvent(event)) updateGeometry();
  return Pressable::event(event);
}

}  // namespace qv::chat
