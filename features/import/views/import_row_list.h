#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPersistentModelIndex>
#include <QTimer>

#include "core/ui/lists/pav_list_view.h"
#include "features/import/views/import_row_look.h"

namespace qv::core::ui {
class ImportCellField;
class PavChoicePill;
}  // namespace qv::core::ui

namespace qv::importing {

class ImportRowDelegate;

// The preview's rows: one model row a line, painted by the flow's delegate,
// whatever the file's length. Rows are laid out at the delegate's estimate
// until measured: the rows on screen and a screenful past them before they
// show, the others a few milliseconds at a time while the event loop is
// idle, so no length of file holds the window up. A measured row whose
// height moves lays the list out again around the row at the top, which
// stays where it was. Rows on screen whose cells show flagged latch those
// cells as fields and get an editor; an editor that scrolls away is closed
// unless it holds the focus (its row keeps the latch and gets a new one
// when it shows again), so the widgets stay a screenful.
class ImportRowList : public core::ui::PavListView {
 public:
  ImportRowList(core::ui::PavListModel* model, ImportRowDelegate* delegate, QWidget* parent = nullptr);

  ImportRowDelegate* rowDelegate() const { return m_delegate; }
  // What the row shows now.
  ImportRowLook look(int row) const;
  // Whether the row's field shows as an editor, and that editor while the
  // row has one open.
  bool showsField(int row, int field) const;
  core::ui::ImportCellField* field(int row, int field) const;
  // The pills of the row's choice while its editor shows, in option order.
  std::vector<core::ui::PavChoicePill*> choiceOptions(int row) const;
  int openEditorCount() const { return int(m_editors.size()); }
  // Whether every row has been measured at the list's width.
  bool allMeasured() const;
  // Before a layout, the rows it will show are measured.
  void doItemsLayout() override;

 protected:
  bool event(QEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  void rowsChanged(const QModelIndex& top, const QModelIndex& bottom);
  void measureField();
  void syncEditorsSoon();
  void syncEditors();
  int measureWidth() const;
  bool measureShown();
  void measureAhead();
  void measureSlice();
  void relayoutKeepingTop();

  ImportRowDelegate* m_delegate;
  QHash<QString, QPersistentModelIndex> m_editors;
  bool m_syncPosted = false;
  // The idle measuring: the next row to look at, and whether a measured
  // row's height moved since the last layout.
  QTimer* m_measuring;
  int m_nextToMeasure = 0;
  bool m_heightsMoved = false;
  QElapsedTimer m_sinceLayout;
};

}  // namespace qv::importing
