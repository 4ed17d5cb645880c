#pragma once

#include <QLayout>
#include <QWidget>
#include <vector>

namespace qv::core::ui {

// Where items of the given sizes go when placed left to right and wrapped
// into further lines within the width, with the gaps between neighbours and
// between lines. An item wider than the width gets a line of its own.
std::vector<QRect> wrapRects(const std::vector<QSize>& sizes, int width, int horizontalGap, int verticalGap);

// Moves each line of wrapRects' rectangles to end at the width.
void alignLinesToEnd(std::vector<QRect>& rects, int width);

// Items left to right, wrapping into further lines (height for width); with
// the layout's alignment Qt::AlignRight each line ends at the right edge.
class WrapLayout : public QLayout {
 public:
  WrapLayout(int horizontalGap, int verticalGap, QWidget* parent = nullptr);
  ~WrapLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return {}; }

 private:
  std::vector<QRect> placed(int width) const;

  std::vector<QLayoutItem*> m_items;
  int m_horizontalGap;
  int m_verticalGap;
};

// The children left to right, wrapping, with the gap between neighbours and
// between lines (screens use 7 or 8).
class PavWrap : public QWidget {
 public:
  PavWrap(std::vector<QWidget*> children, double gap, QWidget* parent = nullptr);
};

}  // namespace qv::core::ui
