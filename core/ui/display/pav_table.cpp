/*
 * Lays the given cells out in one row and paints a one pixel rule along the bottom edge. The
 * constructor fixes the structure: cells in a gap layout, optionally wrapped in a hover row,
 * inside a layout without margins. Height follows width from there on, with resizeEvent and
 * sizeHint together keeping the parent layout informed when cells wrap.
 */
#include "core/ui/display/pav_table.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/layout/gap_row.h"
#include "core/ui/layout/pav_hover_row.h"

namespace qv::core::ui {

PavTable::PavTable(std::vector<std::optional<double>> widths, std::vector<QWidget*> cells, Options options,
                   QWidget* parent)
    : ThemeAware<QWidget>(parent), m_header(options.header), m_opacity(options.opacity) {
  auto* row = new QWidget;
  m_cells = new GapRowLayout(options.gap, std::move(widths), row);
  const int space = int(std::lround(options.space));
  // The extra pixel keeps the cells off the rule that paintEvent fills: with the default space a
  // data row gets 14 above and 15 below, a header 0 and 9.
  m_cells->setContentsMargins(0, m_header ? 0 : space, 0, (m_header ? 8 : space) + 1);  // + the rule
  for (QWidget* cell : cells) m_cells->addWidget(cell);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (options.action) {
    m_hoverRow = new PavHoverRow(row, std::move(options.action));
    layout->addWidget(m_hoverRow);
  } else {
    layout->addWidget(row);
  }
  if (m_opacity < 1) {
    // The effect takes the whole row, its bottom rule included.
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(m_opacity);
    setGraphicsEffect(effect);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PavTable::sizeHint() const {
  QSize hint = ThemeAware<QWidget>::sizeHint();
  if (width() > 0 && hasHeightForWidth()) hint.setHeight(heightForWidth(width()));
  return hint;
}

void PavTable::resizeEvent(QResizeEvent* event) {
  ThemeAware<QWidget>::resizeEvent(event);
  // A new width may wrap a cell to more lines or fewer: the layout above
  // asks for the hint again.
  const int height = hasHeightForWidth() ? heightForWidth(width()) : -1;
  // Stopping at an unchanged height avoids a new layout pass for every change of width; -1 stands
  // for a row whose height does not depend on its width.
  if (height == m_hintedHeight) return;
  m_hintedHeight = height;
  updateGeometry();
}

QColor PavTable::ruleColor() const { return m_header ? pavThemeOf(this).ruleStrong : pavThemeOf(this).rule; }

void PavTable::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), ruleColor());
}

}  // namespace qv::core::ui
