#pragma once

#include <QLayout>
#include <vector>

namespace qv::core::ui {

// A main column and a side column of a set width beside it, tops aligned,
// while the width holds the main column's minimum and the side column; in
// less, the side column goes below the main one, both full width. Its
// minimum width is the wider of the two columns', so content never runs
// past a narrow view. The first widget added is the main column, the
// second the side one.
class SideColumnLayout : public QLayout {
 public:
  SideColumnLayout(int sideWidth, int horizontalGap, int verticalGap, QWidget* parent = nullptr);
  ~SideColumnLayout() override;

  // Whether the columns stand side by side at `width`.
  bool sideBySide(int width) const;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

 private:
  // Both columns are in; with one, it takes the whole width.
  bool complete() const { return m_items.size() == 2; }
  QLayoutItem* main() const { return m_items[0]; }
  QLayoutItem* side() const { return m_items[1]; }

  std::vector<QLayoutItem*> m_items;
  int m_sideWidth;
  int m_horizontalGap;
  int m_verticalGap;
};

}  // namespace qv::core::ui
