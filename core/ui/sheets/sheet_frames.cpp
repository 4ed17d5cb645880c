/*
 * Draws the surfaces that sheets stand on: a bordered, shadowed card for dialogs and a shape with
 * rounded top corners for bottom sheets. Each frame puts its child in a padded column and paints
 * its background beneath it. The derived frames differ just in the limits, padding and look they
 * pass down.
 */
#include "core/ui/sheets/sheet_frames.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {
namespace {

constexpr double kCardRadius = 18;
constexpr int kHandleWidth = 38;
constexpr int kHandleHeight = 4;

QVBoxLayout* columnAround(QWidget* owner, QWidget* child, QMargins padding) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(padding);
  column->setSpacing(0);
  // Room the frame has over the child's hint (a sheet is sized to show all
  // its content scrolls) goes to the child, not to a trailing stretch.
  column->addWidget(child, 1);
  return column;
}

}  // namespace

DialogCardFrame::DialogCardFrame(QWidget* child, int maxWidth, int maxHeight, QMargins padding, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_child(child) {
  setAccessibleName(QStringLiteral("Dialog"));
  // SheetHost reads these maxima when it sizes its content, so they are what limits the card in a
  // large window.
  setMaximumSize(maxWidth, maxHeight);
  columnAround(this, child, padding)->addStretch();
  // The effect draws outside the card's own rectangle, 24 pixels downwards; setGraphicsEffect
  // takes ownership of it.
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(QColor(0, 0, 0, 128));
  shadow->setOffset(0, 24);
  shadow->setBlurRadius(60);
  setGraphicsEffect(shadow);
}

void DialogCardFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withOpacity(onSurfaceColor(this), 0.12), 1));
  painter.setBrush(colorSchemeOf(this).surfaceContainerHigh);
  painter.drawRoundedRect(card, kCardRadius, kCardRadius);
}

AdaptiveDialogFrame::AdaptiveDialogFrame(int maxWidth, QWidget* child, QWidget* parent)
    : DialogCardFrame(child, maxWidth, 640, QMargins(0, 28, 0, 0), parent) {}

ConfirmDialogFrame::ConfirmDialogFrame(QWidget* child, QWidget* parent)
    : DialogCardFrame(child, 440, QWIDGETSIZE_MAX, QMargins(26, 26, 26, 26), parent) {}

BottomSheetFrame::BottomSheetFrame(QWidget* child, BottomSheetLook look, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_child(child), m_look(look) {
  QMargins padding = m_look.padding;
  // Makes room for the handle above the child: a top padding of 20, a handle of 4 and a gap of 18
  // put the child at 42.
  if (m_look.dragHandle) padding.setTop(padding.top() + kHandleHeight + m_look.handleGap);
  columnAround(this, child, padding);
}

// Starts from the look's own bottom padding each time, so repeated calls do not add up: 26 with an
// inset of 300 gives 326, and an inset of 0 returns to 26.
void BottomSheetFrame::setKeyboardInset(int height) {
  QMargins padding = layout()->contentsMargins();
  padding.setBottom(m_look.padding.bottom() + height);
  layout()->setContentsMargins(padding);
}

void BottomSheetFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();
  const double r = m_look.radius;
  QPainterPath shape;
  // The outline runs one pixel past the lower edge, so no antialiased seam shows at the bottom.
  shape.moveTo(0, area.bottom() + 1);
  shape.lineTo(0, r);
  // Angles count anticlockwise from three o'clock, so 180 with a sweep of -90 turns from the left
  // edge up to the top; the second arc goes from the top to the right edge.
  shape.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
  shape.lineTo(area.width() - r, 0);
  shape.arcTo(QRectF(area.width() - 2 * r, 0, 2 * r, 2 * r), 90, -90);
  shape.lineTo(area.width(), area.bottom() + 1);
  shape.closeSubpath();
  const ColorScheme& scheme = colorSchemeOf(this);
  painter.fillPath(shape, m_look.highContainer ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);
  if (!m_look.dragHandle) return;
  // Centred in the top padding's wake: at 400 wide the handle starts at (400 - 38) / 2 = 181, just
  // below the padding.
  const QRectF handle((area.width() - kHandleWidth) / 2, m_look.padding.top(), kHandleWidth, kHandleHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(onSurfaceColor(this), 0.18));
  // A radius of half the height, 2, makes the ends fully round.
  painter.drawRoundedRect(handle, kHandleHeight / 2.0, kHandleHeight / 2.0);
}

ConfirmBottomSheetFrame::ConfirmBottomSheetFrame(QWidget* child, QWidget* parent)
    : BottomSheetFrame(child,
                       {.radius = 22, .dragHandle = true, .highContainer = true, .padding = QMargins(22, 20, 22, 26)},
                       parent) {}

}  // namespace qv::core::ui
