/*
 * Sets up a Qt list view for a PavListModel and turns mouse, keyboard, focus and scroll events
 * into a highlight band per row and a signal when a row is activated. Handlers update the hovered
 * row, the pressed row or the keyboard flag, then call follow(), which works out the row's target
 * opacity from that state and passes it to RowFeedback. The state therefore has to be stored
 * before follow() runs, and both the row left and the row entered need the call.
 */
#include "core/ui/lists/pav_list_view.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "core/theme/theme_scope.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/lists/pav_list_delegate.h"
#include "core/ui/lists/pav_list_model.h"
#include "core/ui/lists/row_feedback.h"

namespace qv::core::ui {

namespace {

constexpr int kBatchSize = 200;

bool isActivationKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

}  // namespace

PavListView::PavListView(PavListModel* model, PavListDelegate* delegate, Options options, QWidget* parent)
    : QListView(parent), m_model(model), m_feedback(new RowFeedback(this)) {
  // A model or delegate that already has a parent stays with it; the view owns the ones it takes
  // here.
  if (!model->parent()) model->setParent(this);
  if (!delegate->parent()) delegate->setParent(this);
  setModel(model);
  setItemDelegate(delegate);
  setUniformItemSizes(options.uniformRows);
  if (!options.uniformRows) {
    setLayoutMode(QListView::Batched);
    setBatchSize(kBatchSize);
  }
  setSelectionMode(options.selectable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setResizeMode(QListView::Adjust);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  // Transparent: the page beneath shows through.
  viewport()->setAutoFillBackground(false);
  // Without tracking, moves arrive only while a button is held, and a row would not show hover.
  viewport()->setMouseTracking(true);
}

QModelIndex PavListView::indexOfKey(const QString& key) const {
  const int row = m_model->rowOfKey(key);
  return row < 0 ? QModelIndex() : m_model->index(row);
}

double PavListView::targetBandOpacity(const QModelIndex& index) const {
  // Has to come first: with nothing pressed m_pressed is invalid, and an invalid index equals it.
  if (!index.isValid()) return 0;
  if (index == m_pressed) return PavHoverRow::kPressedOpacity;
  if (index == m_hovered) return PavHoverRow::kHoverOpacity;
  if (m_keyboardFocus && hasFocus() && index == currentIndex()) return PavHoverRow::kHoverOpacity;
  return 0;
}

double PavListView::bandOpacity(const QModelIndex& index) const { return m_feedback->opacity(index); }

void PavListView::follow(const QModelIndex& index) { m_feedback->setTarget(index, targetBandOpacity(index)); }

void PavListView::setHovered(const QModelIndex& index) {
  // Moves within one row end here, so they set no new target.
  if (index == m_hovered) return;
  const QModelIndex previous = m_hovered;
  m_hovered = index;
  follow(previous);
  follow(index);
}

void PavListView::setPressed(const QModelIndex& index) {
  const QModelIndex previous = m_pressed;
  m_pressed = index;
  follow(previous);
  follow(index);
}

// Row heights follow the theme's text styles; a frame of an animated change
// moves colours only, and the scope's repaint shows it.
bool PavListView::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    scheduleDelayedItemsLayout();
    viewport()->update();
  }
  return QListView::event(event);
}

bool PavListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) setHovered({});
  return QListView::viewportEvent(event);
}

void PavListView::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  setHovered(indexAt(event->position().toPoint()));
}

void PavListView::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  m_keyboardFocus = false;
  if (event->button() == Qt::LeftButton) setPressed(indexAt(event->position().toPoint()));
}

void PavListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  // A row removed while held leaves m_pressed invalid, so the release activates nothing.
  if (event->button() != Qt::LeftButton || !m_pressed.isValid()) return;
  const bool onPressedRow = indexAt(event->position().toPoint()) == m_pressed;
  // Read before setPressed clears the index. The index is persistent: row 5 held while a row comes
  // in above it is reported as 6.
  const int row = m_pressed.row();
  setPressed({});
  if (onPressedRow) emit rowActivated(row);
}

void PavListView::keyPressEvent(QKeyEvent* event) {
  // The key stops here, so Space does not reach the list view's own selection handling; with no
  // current row it falls through to the base class.
  if (isActivationKey(event->key()) && currentIndex().isValid()) {
    event->accept();
    emit rowActivated(currentIndex().row());
    return;
  }
  // Set before the base call, which may move the current row and so reach currentChanged. The
  // follow after it covers a key that leaves the current row where it is.
  m_keyboardFocus = true;
  QListView::keyPressEvent(event);
  follow(currentIndex());
}

void PavListView::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  m_keyboardFocus =
      reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  QListView::focusInEvent(event);
  follow(currentIndex());
}

void PavListView::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  // hasFocus() is false by now, so the current row's target drops to 0 unless it is hovered or
  // pressed.
  follow(currentIndex());
}

void PavListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  follow(previous);
  follow(current);
}

// Rows move under a still pointer as the list scrolls.
void PavListView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  // Looked up after the base call has scrolled, so indexAt sees the new offset.
  if (viewport()->underMouse()) setHovered(indexAt(viewport()->mapFromGlobal(QCursor::pos())));
}

}  // namespace qv::core::ui
