/*
 * Paints single-pixel rule lines and builds two containers without margins or spacing: a column
 * that separates its items with such lines, and a row of a stretching view and an optional
 * trailing one. The line's colour is resolved from the theme at each paint and is not cached here.
 */
#include "core/ui/layout/pav_hairline.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"

namespace qv::core::ui {

PavHairline::PavHairline(bool strong, std::optional<ThemeColor> color, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_strong(strong), m_color(std::move(color)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(1);
}

QColor PavHairline::color() const {
  const AppTheme& theme = themeOf(this);
  if (m_color) return (*m_color)(theme);
  return m_strong ? theme.pav.ruleStrong : theme.pav.rule;
}

void PavHairline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color());
}

PavDividedColumn::PavDividedColumn(std::vector<QWidget*> items, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget* item : items) {
    layout->addWidget(new PavHairline);
    layout->addWidget(item);
  }
  layout->addWidget(new PavHairline);
  // Maximum makes the size hint the upper limit, so spare height in a parent does not pull the
  // items and lines apart.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

PavExpandedRow::PavExpandedRow(QWidget* main, QWidget* trailing, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  main->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(main, 1);
  if (trailing) {
    // Only the vertical policy is replaced; the trailing view's width still follows its own
    // horizontal policy.
    trailing->setSizePolicy(trailing->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    layout->addWidget(trailing);
  }
}

}  // namespace qv::core::ui
