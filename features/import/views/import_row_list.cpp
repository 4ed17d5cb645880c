#include "features/import/views/import_row_list.h"

#include <QEvent>
#include <QSet>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/lists/pav_list_model.h"
#include "features/import/views/import_row_delegate.h"
#include "features/import/views/import_row_editor.h"

namespace qv::importing {

ImportRowList::ImportRowList(core::ui::PavListModel* model, ImportRowDelegate* delegate, QWidget* parent)
    : PavListView(model, delegate, {.uniformRows = false}, parent), m_delegate(delegate) {
  setObjectName(QStringLiteral("importRows"));
  // One pass over kept heights: a layout in batches would shrink the
  // scroll range and jump a scrolled list back on every re-layout.
  setLayoutMode(QListView::SinglePass);
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& top, const QModelIndex& bottom) { rowsChanged(top, bottom); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    m_delegate->forgetHeights();
    syncEditorsSoon();
  });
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

void ImportRowList::updateGeometries() {
  PavListView::updateGeometries();
  syncEditorsSoon();
}

void ImportRowList::scrollContentsBy(int dx, int dy) {
  PavListView::scrollContentsBy(dx, dy);
  syncEditorsSoon();
}

// A changed row is measured again; the list is laid out again only when
// some row's height moved (an issue line came or went).
void ImportRowList::rowsChanged(const QModelIndex& top, const QModelIndex& bottom) {
  const int width = viewport()->width();
  const core::AppTheme& theme = core::themeOf(this);
  bool moved = false;
  for (int row = top.row(); row <= bottom.row(); ++row) {
    const QModelIndex index = model()->index(row, 0);
    const int before = m_delegate->keptHeight(index, width);
    m_delegate->forgetHeight(index);
    if (before >= 0 && m_delegate->heightAt(theme, index, width) != before) moved = true;
  }
  if (moved) scheduleDelayedItemsLayout();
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
  const int count = model()->rowCount();
  const QModelIndex first = indexAt(QPoint(0, 0));
  QSet<QString> shown;
  bool latched = false;
  for (int row = first.isValid() ? first.row() : count; row < count; ++row) {
    const QModelIndex index = model()->index(row, 0);
    const QRect rect = visualRect(index);
    if (!rect.isValid() || rect.top() >= viewport()->height()) break;
    latched = m_delegate->latchFlagged(index) || latched;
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
  if (latched) scheduleDelayedItemsLayout();
}

}  // namespace qv::importing
