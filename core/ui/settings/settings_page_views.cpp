/*
 * Builds the frames of settings pages from widgets handed in by the caller, which the layouts
 * reparent and so take over. The header draws its own bottom rule and repaints it on a theme
 * change. The two body forms put their content in one vertical scroll area each, and the
 * two-column form keeps its footer outside that area.
 */
#include "core/ui/settings/settings_page_views.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"

namespace qv::core::ui {

SettingsPageHeader::SettingsPageHeader(QString title, QWidget* eyebrow, std::vector<QWidget*> trailing, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  // The bottom rule takes the last pixel under the 18 of padding.
  row->setContentsMargins(32, 24, 32, 18 + 1);
  row->setSpacing(0);
  auto* heading = new QVBoxLayout;
  heading->setSpacing(0);
  m_title = new ThemedText(title, [](const AppTheme& theme) {
    TextStyle style = theme.text.displaySmall.withSize(28);
    style.letterSpacing = -0.28;
    return style;
  });
  // With the width hint ignored, a long title cannot force the page wider; it gets what the
  // trailing views leave.
  m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  heading->addWidget(m_title);
  if (eyebrow) {
    heading->addSpacing(7);
    heading->addWidget(eyebrow);
  }
  row->addLayout(heading, 1);
  if (!trailing.empty()) {
    row->addSpacing(20);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 4, 0, 0);
    actions->setSpacing(10);
    for (QWidget* view : trailing) actions->addWidget(view, 0, Qt::AlignTop);
    row->addLayout(actions);
    row->setAlignment(actions, Qt::AlignTop);
  }
  row->setAlignment(heading, Qt::AlignTop);
  setAccessibleName(title);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SettingsPageHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), pavThemeOf(this).rule);
}

bool SettingsPageHeader::event(QEvent* event) {
  // The rule's colour is looked up while painting, so a repaint is enough; the event still goes on
  // to QWidget.
  if (isAmbientThemeEvent(event)) update();
  return QWidget::event(event);
}

SettingsColumns::SettingsColumns(QWidget* main, QWidget* side, QWidget* footer, QWidget* parent) : QWidget(parent) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(32, 24, 32, 32);
  row->setSpacing(0);
  // Top alignment lets each column keep its own height instead of stretching to the taller one.
  row->addWidget(main, 1, Qt::AlignTop);
  row->addSpacing(kColumnGap);
  side->setFixedWidth(kSideWidth);
  row->addWidget(side, 0, Qt::AlignTop);
  m_scroll = makeVerticalScrollArea(content);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_scroll, 1);
  if (footer) column->addWidget(footer);
}

SpacedColumn::SpacedColumn(std::vector<QWidget*> children, double gap, QWidget* parent) : QWidget(parent) {
  auto* content = new QWidget;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(20, 12, 20, 40);
  list->setSpacing(0);
  for (size_t i = 0; i < children.size(); ++i) {
    // The gap goes before every child but the first, rounded to whole pixels: 12.5 becomes 13.
    if (i > 0 && gap > 0) list->addSpacing(int(std::lround(gap)));
    list->addWidget(children[i]);
  }
  // Spare height collects below the last child, not between the children.
  list->addStretch();
  m_scroll = makeVerticalScrollArea(content);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_scroll);
}

}  // namespace qv::core::ui
