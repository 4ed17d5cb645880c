#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

class GapRowLayout;
class PavHoverRow;

// One row of a table, data or header: the cells in a gap row by column
// width over a bottom rule (strong for the header), faded as a whole below
// full opacity, and a hover row around it when it has an action.
class PavTable : public ThemeAware<QWidget> {
 public:
  struct Options {
    double gap = 16;
    double space = 14;  // above and below; a header row has none above and 8 below
    bool header = false;
    std::function<void()> action;
    double opacity = 1;
  };
  PavTable(std::vector<std::optional<double>> widths, std::vector<QWidget*> cells, Options options,
           QWidget* parent = nullptr);
  PavTable(std::vector<std::optional<double>> widths, std::vector<QWidget*> cells, QWidget* parent = nullptr)
      : PavTable(std::move(widths), std::move(cells), Options{}, parent) {}

  bool isHeader() const { return m_header; }
  double opacity() const { return m_opacity; }
  // The hover row around the cells when the row has an action, else null.
  PavHoverRow* hoverRow() const { return m_hoverRow; }
  GapRowLayout* cellLayout() const { return m_cells; }
  QColor ruleColor() const;
  // As tall as its cells need at its width: a row stays its height in a
  // column with room to spare, yet a cell that wraps gets its lines.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool m_header;
  double m_opacity;
  PavHoverRow* m_hoverRow = nullptr;
  GapRowLayout* m_cells;
  int m_hintedHeight = -1;
};

}  // namespace qv::core::ui
