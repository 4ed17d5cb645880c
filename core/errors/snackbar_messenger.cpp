/*
 * Draws and times the snackbars of one window. show() queues a message, and showNext() moves the
 * front of the queue into m_current, sizes the overlay, raises it and starts the timer that calls
 * showNext() again. With the queue empty it clears m_current and hides, so m_current doubles as
 * the sign that the area is busy. A click on the action takes the same route early, while a parent
 * resize only repeats the placement.
 */
#include "core/errors/snackbar_messenger.h"

#include <cmath>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::core {

namespace {

constexpr double kMargin = 16;
constexpr double kPaddingH = 16;
constexpr double kPaddingV = 14;
constexpr double kMaxWidth = 560;
constexpr double kActionGap = 16;

// Shared by measuring, hit testing and painting, so the label's reserved width fits what is drawn.
TextStyle actionStyle(const QWidget* widget) { return bodyMediumStyle(widget).withWeight(700).withColor(Qt::white); }

}  // namespace

QColor snackbarBackground(SnackBarType type) {
  switch (type) {
    case SnackBarType::success: return QColor(0x4C, 0xAF, 0x50);
    case SnackBarType::error: return QColor(0xF4, 0x43, 0x36);
    case SnackBarType::info: return QColor(0x00, 0x96, 0x88);
  }
  // Reached only by a value outside the enumerators, which gets the info colour.
  return QColor(0x00, 0x96, 0x88);
}

SnackbarMessenger::SnackbarMessenger(QWidget* window, platform::async::Clock& clock) : QWidget(window), m_clock(clock) {
  setObjectName(QStringLiteral("snackbar_messenger"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  // The overlay is in no layout, so it has to watch its parent to learn of size changes.
  if (window) window->installEventFilter(this);
}

// Searches only the direct children of the top-level window, so a messenger nested deeper is not
// found.
SnackbarMessenger* SnackbarMessenger::of(const QWidget* widget) {
  if (!widget) return nullptr;
  return widget->window()->findChild<SnackbarMessenger*>(QString(), Qt::FindDirectChildrenOnly);
}

void SnackbarMessenger::show(const SnackbarMessage& message) {
  m_queue.push_back(message);
  if (!m_current) showNext();
}

void SnackbarMessenger::showNext() {
  // A message closed early still has its timer running; left alone, it would cut the next message
  // short.
  m_timer.cancel();
  if (m_queue.empty()) {
    m_current.reset();
    hide();
    return;
  }
  m_current = m_queue.front();
  m_queue.pop_front();
  setAccessibleName(m_current->text);
  // Only a message with an action takes clicks; others let them through.
  setAttribute(Qt::WA_TransparentForMouseEvents, m_current->actionLabel.isEmpty());
  setCursor(m_current->actionLabel.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // Needs m_current, which is why the message is taken from the queue first.
  place();
  QWidget::show();
  raise();
  update();
  m_timer = m_clock.startTimer(kDisplayTime, [this] { showNext(); });
}

// Centres the overlay above the bottom margin. A window 800 wide gives min(560, 768) = 560 at x =
// 120; one 400 wide gives 368 at x = 16. The height follows the measured text, so it is worked out
// again for each message and each resize.
void SnackbarMessenger::place() {
  QWidget* window = parentWidget();
  if (!window || !m_current) return;
  const double width = std::min(kMaxWidth, window->width() - 2 * kMargin);
  const TextStyle style = bodyMediumStyle(this).withColor(Qt::white);
  double actionWidth = 0;
  // Must match the width in actionArea() plus the gap that paintEvent() leaves, or the text would
  // be painted narrower than it was measured.
  if (!m_current->actionLabel.isEmpty())
    actionWidth = std::ceil(ui::measureText(actionStyle(this), m_current->actionLabel).width()) + 1 + kActionGap;
  const QSizeF text = ui::measureText(style, m_current->text, width - 2 * kPaddingH - actionWidth, {.maxLines = 0});
  const double height = text.height() + 2 * kPaddingV;
  setGeometry(QRectF((window->width() - width) / 2, window->height() - kMargin - height, width, height).toRect());
}

QRectF SnackbarMessenger::actionArea() const {
  if (!m_current || m_current->actionLabel.isEmpty()) return {};
  const QRectF inner = QRectF(rect()).adjusted(kPaddingH, kPaddingV, -kPaddingH, -kPaddingV);
  const double width = std::ceil(ui::measureText(actionStyle(this), m_current->actionLabel).width()) + 1;
  return QRectF(inner.right() - width, inner.top(), width, inner.height());
}

void SnackbarMessenger::activateAction() {
  if (!m_current || m_current->actionLabel.isEmpty()) return;
  // Copied first because showNext() replaces or clears m_current. Running it last means that a
  // message shown by the action finds the queue already moved on.
  const std::function<void()> action = m_current->onAction;
  showNext();
  if (action) action();
}

// Widens the label's area by 8 into the gap, and by the padding out to the right, top and bottom
// edges.
void SnackbarMessenger::mouseReleaseEvent(QMouseEvent* event) {
  // The whole height at the message's end is the action's target.
  const QRectF target = actionArea().adjusted(-kActionGap / 2, -kPaddingV, kPaddingH, kPaddingV);
  if (event->button() == Qt::LeftButton && target.contains(event->position())) activateAction();
}

bool SnackbarMessenger::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  // The event is only observed, so the window still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void SnackbarMessenger::paintEvent(QPaintEvent*) {
  if (!m_current) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = themeOf(this).components.snackBarRadius;
  painter.setPen(Qt::NoPen);
  painter.setBrush(snackbarBackground(m_current->type));
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
  const TextStyle style = bodyMediumStyle(this).withColor(Qt::white);
  QRectF textArea = QRectF(rect()).adjusted(kPaddingH, kPaddingV, -kPaddingH, -kPaddingV);
  const QRectF action = actionArea();
  if (!action.isEmpty()) {
    ui::paintText(painter, action, actionStyle(this), m_current->actionLabel,
                  {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    textArea.setRight(action.left() - kActionGap);
  }
  ui::paintText(painter, textArea, style, m_current->text,
                {.alignment = Qt::AlignLeft | Qt::AlignVCenter, .maxLines = 0});
}

}  // namespace qv::core
