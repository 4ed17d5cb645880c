#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "core/ui/base/ink_pressable.h"
#include "core/ui/display/pav_table.h"

namespace qv::core::ui {

enum class SortArrow { none, up, down };

// A column label in capitals, with a sort arrow after it when the column is
// sorted; taps (with the ripple) report to the header when it is tappable.
class SortableHeaderCell : public InkPressable {
 public:
  SortableHeaderCell(QString label, bool rightAligned, ThemeTextStyle style, SortArrow arrow,
                     std::function<void()> tap = {}, QWidget* parent = nullptr);

  QString shownLabel() const { return m_label.toUpper(); }
  SortArrow arrow() const { return m_arrow; }
  TextStyle labelStyle() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_label;
  bool m_rightAligned;
  ThemeTextStyle m_style;
  SortArrow m_arrow;
};

// A table's header row whose labels show the sort state and report taps
// with the column index; the screen owns sorting and rebuilds the header.
// Its own meta-object lets findChild tell it from the widgets around it.
class SortableHeaderRow : public PavTable {
  Q_OBJECT

 public:
  struct Options {
    std::set<int> rightAligned;
    double gap = 16;
    std::optional<int> sortedColumn;
    bool ascending = true;
    std::function<void(int column)> onSort;
  };
  SortableHeaderRow(QStringList labels, std::vector<std::optional<double>> widths, Options options,
                    QWidget* parent = nullptr);

  SortableHeaderCell* cell(int index) const { return m_cells[size_t(index)]; }

 private:
  static std::vector<QWidget*> makeCells(const QStringList& labels, const Options& options);

  std::vector<SortableHeaderCell*> m_cells;
};

}  // namespace qv::core::ui
