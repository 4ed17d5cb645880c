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

  bool isHeader() const { return header_; }
  double opacity() const { return opacity_; }
  // The hover row around the cells when the row has an action, else null.
  PavHoverRow* hoverRow() const { return hoverRow_; }
  GapRowLayout* cellLayout() const { return cells_; }
  QColor ruleColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool header_;
  double opacity_;
  PavHoverRow* hoverRow_ = nullptr;
  GapRowLayout* cells_;
};

}  // namespace qv::core::ui
