#include "core/ui/sheets/sheet_host.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

namespace qv::core::ui {
namespace {

constexpr int kDialogMargin = 24;
constexpr double kDismissDragFraction = 0.25;

int heightFor(const QWidget* content, int width) {
  const int wanted = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
  return std::min(wanted, content->maximumHeight());
}

}  // namespace

void SheetOutcome::finish(std::optional<QVariant> value) {
  if (finished_) return;
  finished_ = true;
  value_ = std::move(value);
  if (auto waiting = std::exchange(waiter_, {})) waiting.resume();
}

SheetHost::SheetHost(QWidget* window, QWidget* content, SheetPresentation presentation)
    : QWidget(window), content_(content), presentation_(std::move(presentation)),
      outcome_(std::make_shared<SheetOutcome>()) {
  setObjectName(QStringLiteral("sheet_host"));
  setAccessibleName(presentation_.accessibleName);
  setFocusPolicy(Qt::StrongFocus);
  content_->setParent(this);
  window->installEventFilter(this);
  content_->installEventFilter(this);
  setGeometry(window->rect());
  place();
  raise();
  show();
  content_->show();
  content_->setFocus();
}

SheetHost::~SheetHost() { outcome_->finish(std::nullopt); }

void SheetHost::close(std::optional<QVariant> result) {
  if (closing_) return;
  closing_ = true;
  hide();
  deleteLater();
  outcome_->finish(std::move(result));
}

SheetHost* SheetHost::of(const QWidget* inside) {
  for (const QWidget* widget = inside; widget; widget = widget->parentWidget()) {
    if (auto* host = qobject_cast<SheetHost*>(const_cast<QWidget*>(widget))) return host;
  }
  return nullptr;
}

SheetHost* SheetHost::topmost(const QWidget* widget) {
  SheetHost* top = nullptr;
  if (!widget) return top;
  for (QObject* child : widget->window()->children()) {
    auto* host = qobject_cast<SheetHost*>(child);
    if (host && !host->closing_) top = host;
  }
  return top;
}

QRect SheetHost::contentGeometry() const {
  const QRect area = rect();
  switch (presentation_.placement) {
    case SheetPlacement::fullScreen:
      return area;
    case SheetPlacement::bottom: {
      const int height = std::min(heightFor(content_, area.width()), area.height());
      return {0, area.height() - height + qRound(dragOffset_), area.width(), height};
    }
    case SheetPlacement::centered:
      break;
  }
  const int width = std::min(content_->maximumWidth(), area.width() - 2 * kDialogMargin);
  const int height = std::min(heightFor(content_, width), area.height() - 2 * kDialogMargin);
  return {(area.width() - width) / 2, (area.height() - height) / 2, width, height};
}

void SheetHost::place() { content_->setGeometry(contentGeometry()); }

bool SheetHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    place();
  }
  if (watched == content_ && event->type() == QEvent::LayoutRequest) place();
  return QWidget::eventFilter(watched, event);
}

void SheetHost::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), presentation_.barrier);
}

void SheetHost::mousePressEvent(QMouseEvent* event) {
  if (!content_->geometry().contains(event->position().toPoint())) {
    if (presentation_.dismissOnBarrierTap) close(std::nullopt);
    return;
  }
  if (presentation_.dragDownToDismiss) dragStart_ = event->position();
}

void SheetHost::mouseMoveEvent(QMouseEvent* event) {
  if (!dragStart_) return;
  dragOffset_ = std::max(0.0, event->position().y() - dragStart_->y());
  place();
}

void SheetHost::mouseReleaseEvent(QMouseEvent*) {
  if (!dragStart_) return;
  dragStart_.reset();
  const bool farEnough = dragOffset_ > kDismissDragFraction * content_->height();
  dragOffset_ = 0;
  if (farEnough) {
    close(std::nullopt);
    return;
  }
  place();
}

void SheetHost::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close(std::nullopt);
    return;
  }
  QWidget::keyPressEvent(event);
}

platform::async::Task<std::optional<QVariant>> presentSheet(QWidget* context, QWidget* content,
                                                            SheetPresentation presentation) {
  if (!context) {
    delete content;
    throw std::invalid_argument("A sheet needs a widget of the window to open over");
  }
  auto* host = new SheetHost(context->window(), content, std::move(presentation));
  co_return co_await SheetOutcome::Awaiter(host->outcome());
}

bool closeNearestSheet(const QWidget* inside, std::optional<QVariant> result) {
  SheetHost* host = SheetHost::of(inside);
  if (!host) return false;
  host->close(std::move(result));
  return true;
}

}  // namespace qv::core::ui
