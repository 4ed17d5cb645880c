#include "features/import/views/import_row_list.h"

#include <QEvent>
#include <QScrollBar>
#include <QSet>
#include <algorithm>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/lists/pav_list_model.h"
#include "features/import/views/import_row_delegate.h"
#include "features/import/views/import_row_editor.h"

namespace qv::importing {

namespace {

// How long one idle turn measures rows, and how often at most the list is
// laid out again for rows measured off screen.
constexpr int kSliceMs = 4;
constexpr int kOffScreenLayoutMs = 1500;

}  // namespace

ImportRowList::ImportRowList(core::ui::PavListModel* model, ImportRowDelegate* delegate, QWidget* parent)
    : PavListView(model, delegate, {.uniformRows = false}, parent),
      m_delegate(delegate),
      m_measuring(new QTimer(this)) {
  setObjectName(QStringLiteral("importRows"));
  // One pass over kept heights and estimates: a layout in batches would
  // shrink the scroll range and jump a scrolled list back on every re-layout.
  setLayoutMode(QListView::SinglePass);
  m_measuring->setInterval(0);
  connect(m_measuring, &QTimer::timeout, this, [this] { measureSlice(); });
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& top, const QModelIndex& bottom) { rowsChanged(top, bottom); });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    m_delegate->rowsInserted(first, last - first + 1);
    m_nextToMeasure = 0;
    syncEditorsSoon();
  });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
    m_delegate->rowsRemoved(first, last - first + 1);
    syncEditorsSoon();
  });
  const auto forget = [this] {
    m_delegate->forgetHeights();
    m_nextToMeasure = 0;
    syncEditorsSoon();
  };
  connect(model, &QAbstractItemModel::modelReset, this, forget);
  connect(model, &QAbstractItemModel::layoutChanged, this, forget);
  connect(model, &QAbstractItemModel::rowsMoved, this, forget);
  m_sinceLayout.start();
}

// Rows are measured as if the scroll bar showed, so that it coming or going
// measures nothing again: a row is at most that much narrower than it could be.
int ImportRowList::measureWidth() const {
  const int bar = verticalScrollBar()->isVisibleTo(this) ? 0 : verticalScrollBar()->sizeHint().width();
  return std::max(0, viewport()->width() - bar);
}

bool ImportRowList::allMeasured() const {
  const int width = measureWidth();
  for (int row = 0; row < model()->rowCount(); ++row) {
    if (!m_delegate->isMeasured(model()->index(row, 0), width)) return false;
  }
  return true;
}

ImportRowLook ImportRowList::look(int row) const {
  const QModelIndex index = model()->index(row, 0);
  return m_delegate->lookAt(index, m_delegate->latchedFields(index));
}

bool ImportRowList::showsField(int row, int field) const {
  return m_delegate->latchedFields(model()->index(row, 0)) & (1u << field);
}

core::ui::ImportCellField* ImportRowList::field(int row, int field) const {
  const auto* editor = dynamic_cast<const ImportRowEditor*>(indexWidget(model()->index(row, 0)));
  return editor ? editor->field(field) : nullptr;
}

std::vector<core::ui::PavChoicePill*> ImportRowList::choiceOptions(int row) const {
  const auto* editor = dynamic_cast<const ImportRowEditor*>(indexWidget(model()->index(row, 0)));
  return editor ? editor->options() : std::vector<core::ui::PavChoicePill*>{};
}

bool ImportRowList::event(QEvent* event) {
  if (core::isAmbientThemeEvent(event)) m_delegate->forgetHeights();
  if (event->type() == QEvent::Show || core::isAmbientThemeEvent(event)) measureField();
  return PavListView::event(event);
}

void ImportRowList::doItemsLayout() {
  m_delegate->setMeasureWidth(measureWidth());
  measureAhead();
  PavListView::doItemsLayout();
}

void ImportRowList::updateGeometries() {
  PavListView::updateGeometries();
  m_delegate->setMeasureWidth(measureWidth());
  syncEditorsSoon();
}

void ImportRowList::scrollContentsBy(int dx, int dy) {
  PavListView::scrollContentsBy(dx, dy);
  syncEditorsSoon();
}

// The list view lays every row out again after any change of data, which a
// keystroke in a long file must not cost: rowsChanged lays out only when a
// height moved.
void ImportRowList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

// A changed row is measured again; the list is laid out again only when
// some row's height moved (an issue line came or went).
void ImportRowList::rowsChanged(const QModelIndex& top, const QModelIndex& bottom) {
  const int width = measureWidth();
  const core::AppTheme& theme = core::themeOf(this);
  bool moved = false;
  for (int row = top.row(); row <= bottom.row(); ++row) {
    const QModelIndex index = model()->index(row, 0);
    if (m_delegate->isMeasured(index, width)) {
      moved = m_delegate->measure(theme, index, width) || moved;
    }
  }
  if (moved) relayoutKeepingTop();
  syncEditorsSoon();
}

// The field's height in this theme, from a real one.
void ImportRowList::measureField() {
  const core::ui::ImportCellField probe({}, this);
  const int height = probe.sizeHint().height();
  if (height == m_delegate->fieldHeight()) return;
  m_delegate->setFieldHeight(height);
  scheduleDelayedItemsLayout();
}

void ImportRowList::syncEditorsSoon() {
  if (m_syncPosted) return;
  m_syncPosted = true;
  QMetaObject::invokeMethod(
      this, [this] { syncEditors(); }, Qt::QueuedConnection);
}

void ImportRowList::syncEditors() {
  m_syncPosted = false;
  // Rows are measured before they show, so that none is painted at its
  // estimate, and cells flagged on screen latch; then one layout at most.
  bool moved = measureShown();
  const int count = model()->rowCount();
  const QModelIndex first = indexAt(QPoint(0, 0));
  bool latched = false;
  for (int row = first.isValid() ? first.row() : count; row < count; ++row) {
    const QModelIndex index = model()->index(row, 0);
    const QRect rect = visualRect(index);
    if (!rect.isValid() || rect.top() >= viewport()->height()) break;
    latched = m_delegate->latchFlagged(index) || latched;
  }
  if (latched) measureShown();
  if (moved || latched) relayoutKeepingTop();

  const QModelIndex top = indexAt(QPoint(0, 0));
  QSet<QString> shown;
  for (int row = top.isValid() ? top.row() : count; row < count; ++row) {
    const QModelIndex index = model()->index(row, 0);
    const QRect rect = visualRect(index);
    if (!rect.isValid() || rect.top() >= viewport()->height()) break;
    if (!m_delegate->needsEditor(index)) continue;
    const QString& key = listModel()->keyAt(row);
    shown.insert(key);
    if (m_editors.contains(key)) continue;
    openPersistentEditor(index);
    m_editors.insert(key, QPersistentModelIndex(index));
  }
  QWidget* focused = window()->focusWidget();
  for (auto it = m_editors.begin(); it != m_editors.end();) {
    QWidget* editor = it.value().isValid() ? indexWidget(it.value()) : nullptr;
    if (editor && (shown.contains(it.key()) || editor->isAncestorOf(focused))) {
      ++it;
      continue;
    }
    if (editor) closePersistentEditor(it.value());
    it = m_editors.erase(it);
  }
  if (!m_measuring->isActive() && m_nextToMeasure < count) m_measuring->start();
}

// Before a layout: the rows it will show, from the row now at the top (the
// first row before the first layout) to a screenful past the bottom, latched
// and at their heights, so that a layout seldom brings a row on screen at
// its estimate.
void ImportRowList::measureAhead() {
  const int width = measureWidth();
  const core::AppTheme& theme = core::themeOf(this);
  const QModelIndex top = indexAt(QPoint(0, 0));
  const int count = model()->rowCount();
  int bottom = 0;
  for (int row = top.isValid() ? top.row() : 0; row < count && bottom < 2 * viewport()->height(); ++row) {
    const QModelIndex index = model()->index(row, 0);
    // Its flagged cells latch now rather than after the layout shows them,
    // which would take a second layout.
    m_delegate->latchFlagged(index);
    if (!m_delegate->isMeasured(index, width)) m_delegate->measure(theme, index, width);
    bottom += m_delegate->layoutHeight(theme, index, width);
  }
}

// The rows from the top of the view to a screenful past its bottom; true
// when one of them moved from the height the layout gave it.
bool ImportRowList::measureShown() {
  const int width = measureWidth();
  const core::AppTheme& theme = core::themeOf(this);
  const QModelIndex first = indexAt(QPoint(0, 0));
  const int count = model()->rowCount();
  bool moved = false;
  int bottom = 0;
  for (int row = first.isValid() ? first.row() : 0; row < count && bottom < 2 * viewport()->height(); ++row) {
    const QModelIndex index = model()->index(row, 0);
    if (!m_delegate->isMeasured(index, width)) moved = m_delegate->measure(theme, index, width) || moved;
    bottom += m_delegate->layoutHeight(theme, index, width);
  }
  return moved;
}

// One idle turn's share of the rows not measured yet. Rows off screen that
// moved are laid out now and then, and once all are measured.
void ImportRowList::measureSlice() {
  const int width = measureWidth();
  const core::AppTheme& theme = core::themeOf(this);
  const int count = model()->rowCount();
  QElapsedTimer slice;
  slice.start();
  while (m_nextToMeasure < count && slice.elapsed() < kSliceMs) {
    for (int i = 0; i < 32 && m_nextToMeasure < count; ++i, ++m_nextToMeasure) {
      const QModelIndex index = model()->index(m_nextToMeasure, 0);
      if (!m_delegate->isMeasured(index, width))
        m_heightsMoved = m_delegate->measure(theme, index, width) || m_heightsMoved;
    }
  }
  const bool done = m_nextToMeasure >= count;
  if (done) m_measuring->stop();
  if (m_heightsMoved && (done || m_sinceLayout.elapsed() >= kOffScreenLayoutMs)) relayoutKeepingTop();
}

// Laid out now, with the row at the top of the view kept where it stands:
// rows above it that grew or shrank move the scroll range, not the rows.
void ImportRowList::relayoutKeepingTop() {
  const QModelIndex top = indexAt(QPoint(0, 0));
  const int offset = top.isValid() ? visualRect(top).top() : 0;
  const QPersistentModelIndex kept(top);
  doItemsLayout();
  m_heightsMoved = false;
  m_sinceLayout.restart();
  if (kept.isValid()) verticalScrollBar()->setValue(rectForIndex(kept).top() - offset);
}

}  // namespace qv::importing
