#pragma once

#include <QAbstractItemDelegate>
#include <QRectF>
#include <optional>

#include "core/theme/app_theme.h"

namespace qv::core::ui {

// The base of every list row's painting, on the ambient theme of the view:
// the selected fill with its indicator, the hover and press band (as a
// PavHoverRow's), the bottom rule, and between them what the subclass
// paints. Rows are painted, never widgets, so a list of any length holds
// only what is on screen.
class PavListDelegate : public QAbstractItemDelegate {
 public:
  struct Options {
    bool bottomRule = true;
    int sidePadding = 20;
  };
  explicit PavListDelegate(Options options, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const final;

  static constexpr double kSelectedOpacity = 0.07;
  static constexpr double kIndicatorWidth = 2;

 protected:
  struct Row {
    const AppTheme& theme;
    QRectF rect;  // the row less its side padding
    QModelIndex index;
    bool selected = false;
  };
  virtual void paintRow(QPainter& painter, const Row& row) const = 0;
  // The row's height at the width, its rule included. With uniform rows the
  // view asks for one row only.
  virtual int rowHeight(const AppTheme& theme, const QModelIndex& index, int width) const = 0;
  // The row's height at the width when the delegate kept it and needs no
  // theme to answer: a layout of a long list asks for every row, and finding
  // the theme costs more than a kept height.
  virtual std::optional<int> keptRowHeight(const QModelIndex&, int /*width*/) const { return std::nullopt; }

 private:
  Options m_options;
};

}  // namespace qv::core::ui
