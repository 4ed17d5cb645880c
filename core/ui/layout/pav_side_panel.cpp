/*
 * Stacks sections in a vertical list inside a scroll area and paints a one-pixel rule to its left.
 * The panel's width is fixed, and only the list scrolls.
 */
#include "core/ui/layout/pav_side_panel.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::core::ui {

PavSidePanel::PavSidePanel(std::vector<QWidget*> sections, QWidget* parent) : QWidget(parent) {
  auto* content = new QWidget;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(22, 26, 22, 26);
  list->setSpacing(24);
  for (QWidget* section : sections) list->addWidget(section);
  // Absorbs free height when the sections are shorter than the view, so they stay at the top.
  list->addStretch();
  m_scroll = makeVerticalScrollArea(content);
  auto* layout = new QVBoxLayout(this);
  // The rule takes the left pixel.
  layout->setContentsMargins(1, 0, 0, 0);
  layout->addWidget(m_scroll);
  setFixedWidth(kWidth);
}

void PavSidePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, 0, 1, height()), pavThemeOf(this).rule);
}

bool PavSidePanel::event(QEvent* event) {
  // The rule's colour is read while painting, so a repaint is enough; the event still goes on to
  // QWidget.
  if (isAmbientThemeEvent(event)) update();
  return QWidget::event(event);
}

}  // namespace qv::core::ui
