#pragma once

#include <QListView>
#include <QPersistentModelIndex>

namespace qv::core::ui {

class PavListDelegate;
class PavListModel;
class RowFeedback;

// The list for anything that can grow past a screenful: a Qt list view
// over a PavListModel whose delegate paints each visible row from the
// ambient theme, with no widget per row. Rows show the design system's
// hover and press band; a click (press and release on one row), Enter or
// Space activates a row. Uniform rows are measured once; others once each
// per layout, in batches. A theme change measures again, an animation frame
// only repaints.
class PavListView : public QListView {
  Q_OBJECT

 public:
  struct Options {
    bool uniformRows = true;
    bool selectable = false;  // one row at a time
  };
  // Takes the model and the delegate when they have no parent.
  PavListView(PavListModel* model, PavListDelegate* delegate, Options options, QWidget* parent = nullptr);
  PavListView(PavListModel* model, PavListDelegate* delegate, QWidget* parent = nullptr)
      : PavListView(model, delegate, Options{}, parent) {}

  PavListModel* listModel() const { return m_model; }
  // The row of the key, for tests and for selecting a record by its id.
  QModelIndex indexOfKey(const QString& key) const;
  QModelIndex hoveredIndex() const { return m_hovered; }
  QModelIndex pressedIndex() const { return m_pressed; }
  // The band the row is at or moving to (PavHoverRow's opacities).
  double targetBandOpacity(const QModelIndex& index) const;
  double bandOpacity(const QModelIndex& index) const;

 signals:
  void rowActivated(int row);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void setHovered(const QModelIndex& index);
  void setPressed(const QModelIndex& index);
  void follow(const QModelIndex& index);

  PavListModel* m_model;
  RowFeedback* m_feedback;
  QPersistentModelIndex m_hovered;
  QPersistentModelIndex m_pressed;
  // Only focus from the keyboard shows on the current row; a click's does not.
  bool m_keyboardFocus = false;
};

}  // namespace qv::core::ui
