/*
 * Presents content over an opener's whole window, on a painted barrier, and hands the result to a
 * waiting coroutine. presentSheet creates a SheetHost and awaits its SheetOutcome; close, or the
 * host's destruction, finishes that outcome and resumes the waiter. The host filters events of its
 * window and content, so a window resize or a layout change leads to place. When a window crosses
 * the wide limit, followWidth moves the same body into a new frame, and contentGeometry works out
 * the position from the current presentation and drag offset.
 */
#include "core/ui/sheets/sheet_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

#include "core/theme/theme_access.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "platform/state/view_scope.h"

namespace qv::core::ui {
namespace {

constexpr int kDialogMargin = 24;
constexpr double kDismissDragFraction = 0.25;

// The height the content wants without scrolling, held to its own maximum, such as the 640 of
// AdaptiveDialogFrame.
int heightFor(const QWidget* content, int width) {
  return std::min(unscrolledHeightForWidth(content, width), content->maximumHeight());
}

const SheetForm& formFor(const SheetForms& forms, bool wide) { return wide ? forms.wide : forms.narrow; }

ThemeScope* nearestThemeScope(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* scope = qobject_cast<ThemeScope*>(w)) return scope;
  }
  return nullptr;
}

}  // namespace

// The first call decides the value; later ones, such as the destructor's after a close, are
// ignored.
void SheetOutcome::finish(std::optional<QVariant> value) {
  if (m_finished) return;
  m_finished = true;
  m_value = std::move(value);
  // The handle is taken out before resuming, because the awaiting code runs inside this call and
  // must not leave a used handle behind.
  if (auto waiting = std::exchange(m_waiter, {})) waiting.resume();
}

SheetHost::SheetHost(QWidget* opener, QWidget* content, SheetPresentation presentation)
    : ThemeScope(themeOf(opener), opener->window()),
      m_content(content),
      m_body(content),
      m_presentation(std::move(presentation)),
      m_outcome(std::make_shared<SheetOutcome>()),
      m_focusBefore(QApplication::focusWidget()) {
  setObjectName(QStringLiteral("sheet_host"));
  // The content reads the container, team and router of its opener, though
  // it stands over the window, outside the opener's tree.
  platform::state::handDownFrom(this, opener);
  // Each step of the opener's animated change arrives here; following it
  // unanimated moves the sheet in step.
  if (ThemeScope* openerScope = nearestThemeScope(opener)) {
    connect(openerScope, &ThemeScope::themeChanged, this,
            [this, openerScope] { setTheme(openerScope->theme(), false); });
  }
  QWidget* window = parentWidget();
  setAccessibleName(m_presentation.accessibleName);
  setFocusPolicy(Qt::StrongFocus);
  m_content->setParent(this);
  window->installEventFilter(this);
  m_content->installEventFilter(this);
  setGeometry(window->rect());
  place();
  raise();
  show();
  m_content->show();
  // Keys reach the sheet (Escape closes it); a field the content focused on
  // showing keeps the focus, so typing lands in it.
  QWidget* focused = m_content->focusWidget();
  if (!focused || focused == m_content) m_content->setFocus();
}

// The other constructor treats the frame as the content; body, form and m_forms are filled in
// afterwards. m_forms stays empty for a sheet with a single presentation, and followWidth then
// does nothing.
SheetHost::SheetHost(QWidget* opener, QWidget* body, SheetForms forms)
    : SheetHost(opener, formFor(forms, isWideLayout(opener)).frame(body),
                formFor(forms, isWideLayout(opener)).presentation) {
  m_body = body;
  m_wide = isWideLayout(opener);
  m_forms = std::move(forms);
  // Has to follow the assignment of m_wide, which it passes on to the body's parts.
  tellForm();
}

// A host destroyed without close, for instance along with its window, still resumes its waiter,
// with no value.
SheetHost::~SheetHost() { m_outcome->finish(std::nullopt); }

void SheetHost::close(std::optional<QVariant> result) {
  if (m_closing) return;
  m_closing = true;
  hide();
  // Deletion waits for the event loop, since close is also called from this host's own key and
  // mouse handlers.
  deleteLater();
  if (m_focusBefore && m_focusBefore->isVisible()) {
    m_focusBefore->setFocus(Qt::OtherFocusReason);
  } else if (SheetHost* below = topmost(this)) {
    below->m_content->setFocus(Qt::OtherFocusReason);
  }
  // Comes last because the awaiting code runs right here: a sheet it opens records the focus
  // restored above as its own m_focusBefore.
  m_outcome->finish(std::move(result));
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
    // Raising a widget moves it to the end of its parent's children, and each host raises itself
    // when made, so the last open one is on top.
    if (host && !host->m_closing) top = host;
  }
  return top;
}

QRect SheetHost::contentGeometry() const {
  const QRect area = rect();
  const int tallest = qRound(area.height() * m_presentation.maxHeightFraction);
  switch (m_presentation.placement) {
    case SheetPlacement::fullScreen: return area;
    case SheetPlacement::bottom: {
      const int height = std::min(heightFor(m_content, area.width()), tallest);
      // In a 400 by 800 window, content 300 high starts at y = 500; a drag of 40 moves it to 540
      // at the same height.
      return {0, area.height() - height + qRound(m_dragOffset), area.width(), height};
    }
    case SheetPlacement::centered: break;
  }
  // In a 1000 by 700 window, a frame at most 440 wide gets min(440, 952) = 440 and starts at x =
  // 280; its height is held to 652 or the presentation's fraction, whichever is less.
  const int width = std::min(m_content->maximumWidth(), area.width() - 2 * kDialogMargin);
  const int height = std::min({heightFor(m_content, width), area.height() - 2 * kDialogMargin, tallest});
  return {(area.width() - width) / 2, (area.height() - height) / 2, width, height};
}

void SheetHost::place() { m_content->setGeometry(contentGeometry()); }

void SheetHost::followWidth() {
  if (!m_forms || m_closing || isWideLayout(double(width())) == m_wide) return;
  m_wide = !m_wide;
  // The field the body held the focus with keeps it through the move.
  QPointer<QWidget> focus = QApplication::focusWidget();
  if (focus && focus != m_body && !m_body->isAncestorOf(focus)) focus = nullptr;
  QWidget* old = m_content;
  old->removeEventFilter(this);
  // The body leaves the old frame before that frame is deleted, or it would be destroyed along
  // with it.
  m_body->setParent(this);
  old->hide();
  old->deleteLater();
  const SheetForm& form = formFor(*m_forms, m_wide);
  m_presentation = form.presentation;
  m_content = form.frame(m_body);
  m_content->setParent(this);
  m_content->installEventFilter(this);
  // A drag begun on the old frame ends here, so its offset does not shift the new one.
  m_dragStart.reset();
  m_dragOffset = 0;
  // Told before placing, because parts such as SheetActions rebuild themselves and that changes
  // the height place measures.
  tellForm();
  place();
  // Reparenting hides a widget, so the body needs its own show as well as the frame.
  m_body->show();
  m_content->show();
  update();
  // (A control the move replaced is no longer shown: the sheet keeps the
  // focus itself, so Escape still reaches it.)
  if (focus && focus->isVisibleTo(this)) {
    focus->setFocus(Qt::OtherFocusReason);
  } else {
    m_content->setFocus(Qt::OtherFocusReason);
  }
}

void SheetHost::tellForm() {
  // A snapshot taken before any part changes. SheetActions replaces its buttons during the loop
  // but deletes the old ones later, so the listed pointers stay valid.
  QList<QWidget*> parts = m_body->findChildren<QWidget*>();
  parts.prepend(m_body);
  for (QWidget* part : parts) {
    if (auto* follower = dynamic_cast<FollowsSheetForm*>(part)) follower->setWide(m_wide);
  }
}

bool SheetHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    // The host takes its new size first, since followWidth and place both read it.
    setGeometry(parentWidget()->rect());
    followWidth();
    place();
  }
  // Content that grows or shrinks while open asks for a new layout, and the sheet is measured
  // again.
  if (watched == m_content && event->type() == QEvent::LayoutRequest) place();
  return QWidget::eventFilter(watched, event);
}

void SheetHost::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_presentation.barrier);
}

void SheetHost::mousePressEvent(QMouseEvent* event) {
  // Presses the content's widgets leave unhandled also arrive here; inside the content they can
  // start a drag, outside they can dismiss.
  if (!m_content->geometry().contains(event->position().toPoint())) {
    if (m_presentation.dismissOnBarrierTap) close(std::nullopt);
    return;
  }
  if (m_presentation.dragDownToDismiss) m_dragStart = event->position();
}

void SheetHost::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragStart) return;
  // Clamped at 0, so an upward drag does not lift the sheet off the bottom edge.
  m_dragOffset = std::max(0.0, event->position().y() - m_dragStart->y());
  place();
}

void SheetHost::mouseReleaseEvent(QMouseEvent*) {
  if (!m_dragStart) return;
  m_dragStart.reset();
  // With content 400 high the drag must exceed 100; at exactly 100 the sheet returns to its place.
  const bool farEnough = m_dragOffset > kDismissDragFraction * m_content->height();
  m_dragOffset = 0;
  if (farEnough) {
    close(std::nullopt);
    return;
  }
  place();
}

void SheetHost::keyPressEvent(QKeyEvent* event) {
  // Escape closes even where dismissOnBarrierTap is off, and gives no value, as a tap on the
  // barrier does.
  if (event->key() == Qt::Key_Escape) {
    close(std::nullopt);
    return;
  }
  QWidget::keyPressEvent(event);
}

platform::async::Task<std::optional<QVariant>> presentSheet(QWidget* context, QWidget* content,
                                                            SheetPresentation presentation) {
  if (!context) {
    // Ownership passes in even on failure: the content is deleted before the throw, so the caller
    // must not delete it again.
    delete content;
    throw std::invalid_argument("A sheet needs a widget of the window to open over");
  }
  auto* host = new SheetHost(context, content, std::move(presentation));
  // An empty result means the sheet was dismissed or destroyed; otherwise it is the value given to
  // close.
  co_return co_await SheetOutcome::Awaiter(host->outcome());
}

platform::async::Task<std::optional<QVariant>> presentSheet(QWidget* context, QWidget* body, SheetForms forms) {
  if (!context) {
    delete body;
    throw std::invalid_argument("A sheet needs a widget of the window to open over");
  }
  auto* host = new SheetHost(context, body, std::move(forms));
  co_return co_await SheetOutcome::Awaiter(host->outcome());
}

// Returns false when no sheet surrounds the widget, and the result is then dropped.
bool closeNearestSheet(const QWidget* inside, std::optional<QVariant> result) {
  SheetHost* host = SheetHost::of(inside);
  if (!host) return false;
  host->close(std::move(result));
  return true;
}

}  // namespace qv::core::ui
