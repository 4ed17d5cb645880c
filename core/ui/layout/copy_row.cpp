/*
 * Draws a pressable row with an icon, a value and a copy icon, and copies the value when it is
 * pressed. Measuring and painting use the same constants and the same text style, so a change to
 * one of them moves both. The press runs copy(), which writes the clipboard at once and leaves the
 * message to a later turn of the event loop.
 */
#include "core/ui/layout/copy_row.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "core/errors/snackbar_service.h"
#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {

namespace {

constexpr int kSide = 8;
constexpr int kVertical = 13;
constexpr double kIconSize = 19;
constexpr double kCopyIconSize = 16;
constexpr int kIconGap = 14;

// Read from the theme on each call, so a theme change needs no stored style to be renewed.
TextStyle valueStyle(const QWidget* widget) { return bodyLargeStyle(widget).withSize(14.5); }

}  // namespace

CopyRow::CopyRow(QString icon, QString value, QString label, bool dividerBelow, QWidget* parent)
    : ThemeAware<Pressable>(parent),
      m_icon(std::move(icon)),
      m_value(std::move(value)),
      m_label(std::move(label)),
      m_dividerBelow(dividerBelow) {
  setAccessibleName(m_label + QStringLiteral(": ") + m_value);
  // The row may grow in width, but its height stays at the size hint.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAction([this] { copy(); });
}

void CopyRow::copy() {
  QGuiApplication::clipboard()->setText(m_value);
  // The clipboard write completes on a later turn; a row gone by then
  // (its screen closed) shows nothing.
  QTimer::singleShot(0, this, [this] {
    // The timer is bound to the row and is dropped if the row is deleted; this check covers a row
    // that still exists but is hidden.
    if (isVisible())
      SnackbarMessagingService().showSnackbarMessage(this,
                                                     {m_label + QStringLiteral(" copied"), SnackBarType::success});
  });
}

// Everything but the text takes 2 * 8 + 19 + 14 + 16 = 65, so a text 100 wide gives 165. A line
// height of 20 gives 20 + 2 * 13 = 46.
QSize CopyRow::sizeHint() const {
  const QSizeF text = measureText(valueStyle(this), m_value);
  const double content = std::max(kIconSize, valueStyle(this).lineHeight());
  return QSize(int(std::ceil(2 * kSide + kIconSize + kIconGap + text.width() + kCopyIconSize)),
               int(std::ceil(content)) + 2 * kVertical);
}

QSize CopyRow::minimumSizeHint() const {
  return QSize(int(2 * kSide + kIconSize + kIconGap + kCopyIconSize), sizeHint().height());
}

void CopyRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const PavTheme& pav = pavThemeOf(this);
  const QRectF inner = QRectF(rect()).adjusted(kSide, kVertical, -kSide, -kVertical);
  paintIcon(painter, QRectF(inner.left(), inner.center().y() - kIconSize / 2, kIconSize, kIconSize), m_icon, pav.faint,
            kIconSize);
  const double valueLeft = inner.left() + kIconSize + kIconGap;
  // The value gets what the icons leave: in a row 200 wide it starts at 41 and is 200 - 65 = 135
  // wide.
  const QRectF valueRect(valueLeft, inner.top(), inner.right() - kCopyIconSize - valueLeft, inner.height());
  paintText(painter, valueRect, valueStyle(this).withColor(onSurfaceColor(this)), m_value);
  paintIcon(painter,
            QRectF(inner.right() - kCopyIconSize, inner.center().y() - kCopyIconSize / 2, kCopyIconSize, kCopyIconSize),
            QStringLiteral("content_copy"), pav.placeholder, kCopyIconSize);
  // Lies in the bottom padding and spans the full width, so the divider doesn't change the row's
  // height.
  if (m_dividerBelow) painter.fillRect(QRectF(0, height() - 1, width(), 1), pav.rule);
}

}  // namespace qv::core::ui
