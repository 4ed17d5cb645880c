/*
 * Lays out the given widgets in a column or an aligned row and paints a rule along the top edge.
 */
#include "core/ui/sheets/pav_action_bar.h"

#include <QBoxLayout>
#include <QPainter>

#include "core/theme/theme_access.h"

namespace qv::core::ui {

PavActionBar::PavActionBar(std::vector<QWidget*> children, QMargins padding, PavActionBarDirection direction,
                           Qt::Alignment rowAlignment, QWidget* parent)
    : ThemeAware<QWidget>(parent) {
  const bool row = direction == PavActionBarDirection::row;
  auto* layout = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  // The extra pixel on top is the line paintEvent fills, so no child covers the rule.
  layout->setContentsMargins(padding.left(), padding.top() + 1, padding.right(), padding.bottom());
  layout->setSpacing(0);
  // Right alignment gets a stretch before the children, left alignment one after them, and
  // centring gets both, which share the spare width.
  if (row && (rowAlignment & (Qt::AlignRight | Qt::AlignHCenter))) layout->addStretch();
  for (QWidget* child : children) {
    if (row) {
      layout->addWidget(child, 0, Qt::AlignVCenter);
    } else {
      layout->addWidget(child);
    }
  }
  if (row && (rowAlignment & (Qt::AlignLeft | Qt::AlignHCenter))) layout->addStretch();
  // Fixed height keeps the bar at its hint, so spare height in a form goes to the scrolling part
  // above.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PavActionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), 1), pavThemeOf(this).rule);
}

}  // namespace qv::core::ui
