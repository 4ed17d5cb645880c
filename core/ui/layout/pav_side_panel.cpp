#include "core/ui/layout/pav_side_panel.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"

namespace qv::core::ui {

QScrollArea* makeVerticalScrollArea(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Transparent: the page beneath shows through.
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->setWidget(content);
  // setWidget turns the content's own background on; the page shows through.
  content->setAutoFillBackground(false);
  return scroll;
}

PavSidePanel::PavSidePanel(std::vector<QWidget*> sections, QWidget* parent) : QWidget(parent) {
  auto* content = new QWidget;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(22, 26, 22, 26);
  list->setSpacing(24);
  for (QWidget* section : sections) list->addWidget(section);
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
  if (isAmbientThemeEvent(event)) update();
  return QWidget::event(event);
}

}  // namespace qv::core::ui
