#pragma once

#include <QLayout>
#include <QWidget>
#include <optional>
#include <vector>

namespace qv::core::ui {

// Lays its items out in a vertically centred row: a fixed gap between
// neighbours, a fixed width for each position that has one, and an equal
// share of the free width for each position without one.
class GapRowLayout : public QLayout {
 public:
  GapRowLayout(double gap, std::vector<std::optional<double>> widths, QWidget* parent = nullptr);
  ~GapRowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

  // The widths each item gets within the given row width.
  std::vector<int> columnWidths(int rowWidth) const;
  // New widths for the positions (a table whose columns follow its width).
  void setWidths(std::vector<std::optional<double>> widths);

 private:
  std::optional<double> widthAt(int index) const;
  int rowHeight(const std::vector<int>& widths) const;

  std::vector<QLayoutItem*> m_items;
  int m_gap;
  std::vector<std::optional<double>> m_widths;
};

// The children in a GapRowLayout.
class GapRow : public QWidget {
 public:
  GapRow(std::vector<QWidget*> children, double gap, std::vector<std::optional<double>> widths = {},
         QWidget* parent = nullptr);
};

}  // namespace qv::core::ui
