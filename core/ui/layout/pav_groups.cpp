#include "core/ui/layout/pav_groups.h"

#include <QVBoxLayout>

#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"

namespace qv::core::ui {

namespace {

QVBoxLayout* columnLayout(QWidget* widget) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

PavSettingsGroup::PavSettingsGroup(QString title, std::vector<QWidget*> children, bool sidePadding, QWidget* parent)
    : QWidget(parent) {
  m_heading = new RuledHeading(
      std::move(title), [](const AppTheme& theme) { return theme.pav.faint; },
      [](const AppTheme& theme) { return theme.pav.rule; });
  auto* headingBox = new QWidget;
  auto* headingLayout = new QHBoxLayout(headingBox);
  const int side = sidePadding ? 20 : 0;
  headingLayout->setContentsMargins(side, 0, side, 4);
  headingLayout->addWidget(m_heading);
  QVBoxLayout* layout = columnLayout(this);
  layout->addWidget(headingBox);
  for (QWidget* child : children) layout->addWidget(child);
  // Preferred, not Maximum, vertically: a maximum is the width-blind size
  // hint, which would cut wrapped children to a line.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

PavTitledGroup::PavTitledGroup(QString title, std::vector<QWidget*> children, bool highlighted, QWidget* parent)
    : QWidget(parent) {
  m_title = new ThemedText(std::move(title), [highlighted](const AppTheme& theme) {
    return theme.pav.monoLabel.withColor(highlighted ? theme.pav.accent : theme.pav.faint);
  });
  m_title->setUppercase(true);
  QVBoxLayout* layout = columnLayout(this);
  layout->addWidget(m_title);
  layout->addSpacing(12);
  for (QWidget* child : children) layout->addWidget(child);
  // Preferred, not Maximum, vertically: a maximum is the width-blind size
  // hint, which would cut wrapped children to a line.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

}  // namespace qv::core::ui
