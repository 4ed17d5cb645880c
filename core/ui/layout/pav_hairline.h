#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

// A one-pixel line across the width: the given colour, else ruleStrong when
// strong, else rule.
class PavHairline : public ThemeAware<QWidget> {
 public:
  explicit PavHairline(bool strong = false, std::optional<ThemeColor> color = std::nullopt, QWidget* parent = nullptr);

  QColor color() const;
  QSize sizeHint() const override { return QSize(0, 1); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_strong;
  std::optional<ThemeColor> m_color;
};

// The items with a hairline before each and one after the last (a single
// hairline when there are none).
class PavDividedColumn : public QWidget {
 public:
  explicit PavDividedColumn(std::vector<QWidget*> items, QWidget* parent = nullptr);
};

// The main view taking the free width, then the trailing view; both
// stretch to the row's height.
class PavExpandedRow : public QWidget {
 public:
  explicit PavExpandedRow(QWidget* main, QWidget* trailing = nullptr, QWidget* parent = nullptr);
};

}  // namespace qv::core::ui
