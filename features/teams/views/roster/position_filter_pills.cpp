/*
 * Lays out one pill per choice of position and reports a tap through `onChange`, without changing
 * its own look. The pills get their chosen state once, in the constructor, so a new filter shows
 * only when the caller builds the widget anew.
 */
#include "features/teams/views/roster/position_filter_pills.h"

#include <QVBoxLayout>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/teams/models/positions.h"

namespace qv::teams {

namespace ui = core::ui;

PositionFilterPills::PositionFilterPills(TeamSport sport, std::optional<QString> filter,
                                         std::function<void(std::optional<QString>)> onChange, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("position_filter_pills"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const QStringList positions = positionsForSport(sport);
  // Leaves `pills()` empty and takes up no room in the caller's layout.
  if (positions.isEmpty()) {
    setFixedSize(0, 0);
    return;
  }
  const ui::PavChoicePillOptions inverse{.selectedTier = ui::PavPillTier::inverse};
  m_pills.push_back(new ui::PavChoicePill(
      QStringLiteral("All"), !filter, [onChange] { onChange(std::nullopt); }, inverse));
  for (const QString& position : positions) {
    // False for each position when the filter is unset, as an empty optional equals no string.
    // With the filter "Midfielder", a tap on that pill sends nullopt and a tap on another sends
    // that pill's position.
    const bool chosen = filter == position;
    m_pills.push_back(new ui::PavChoicePill(
        position, chosen, [onChange, position, chosen] { onChange(chosen ? std::nullopt : std::optional(position)); },
        inverse));
  }
  column->addWidget(new ui::PavWrap(std::vector<QWidget*>(m_pills.begin(), m_pills.end()), 8));
}

}  // namespace qv::teams
