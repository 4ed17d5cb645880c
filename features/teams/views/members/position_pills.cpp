/*
 * Lays out a single-choice group of pills and shows whichever choice it is given. A tap goes out
 * through onChange and changes nothing here until the owner calls setChosen().
 */
#include "features/teams/views/members/position_pills.h"

#include <QVBoxLayout>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"

namespace qv::teams {

namespace ui = core::ui;

PositionPills::PositionPills(QStringList positions, std::optional<QString> chosen,
                             std::function<void(std::optional<QString>)> onChange, QWidget* parent)
    : QWidget(parent), m_positions(std::move(positions)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new ui::ThemedText(QStringLiteral("POSITION"), [](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(theme.pav.muted);
  }));
  // "Any" must be added before the positions, as setChosen() counts on it being pill 0.
  m_pills.push_back(new ui::PavChoicePill(QStringLiteral("Any"), false, [onChange] { onChange(std::nullopt); }));
  for (const QString& position : m_positions) {
    m_pills.push_back(new ui::PavChoicePill(position, false, [onChange, position] { onChange(position); }));
  }
  column->addWidget(new ui::PavWrap(std::vector<QWidget*>(m_pills.begin(), m_pills.end()), 8));
  setChosen(chosen);
}

void PositionPills::setChosen(const std::optional<QString>& chosen) {
  // Pills sit one place after their position: the second position has index 1 and selects pill 2.
  // No choice gives -1, as does a position missing from the list, and both select pill 0, "Any".
  const qsizetype index = chosen ? m_positions.indexOf(*chosen) : -1;
  for (size_t i = 0; i < m_pills.size(); ++i) m_pills[i]->setSelected(qsizetype(i) == index + 1);
}

}  // namespace qv::teams
