/*
 * Shows the offered sports as pills and marks the one matching the current value. A tap only calls
 * `onChange`; the marking moves when the owner calls `setValue`, which also recolours the caption.
 */
#include "features/teams/views/common/sport_picker.h"

#include <QVBoxLayout>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "features/teams/views/common/sport_label.h"

namespace qv::teams {

std::vector<TeamSport> allSports() {
  const QList<TeamSport> sports = core::enumValues<TeamSport>();
  return std::vector<TeamSport>(sports.begin(), sports.end());
}

SportPicker::SportPicker(std::optional<TeamSport> value, std::function<void(TeamSport)> onChange,
                         std::vector<TeamSport> sports, QWidget* parent)
    : QWidget(parent), m_sports(std::move(sports)), m_caption(new core::ui::ThemedText(QStringLiteral("SPORT"), {})) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(m_caption);
  std::vector<QWidget*> pills;
  // Pills are appended in the order of `m_sports`, so the same index finds a sport and its pill in
  // both lists. `setValue` and `pill` rely on this.
  for (const TeamSport sport : m_sports) {
    auto* pill = new core::ui::PavChoicePill(sportLabel(sport), false, [onChange, sport] { onChange(sport); },
                                             {.selectedTier = core::ui::PavPillTier::inverse});
    pill->setObjectName(QStringLiteral("sport_") + core::enumName(sport));
    m_pills.push_back(pill);
    pills.push_back(pill);
  }
  column->addWidget(new core::ui::PavWrap(pills, 8));
  m_value = value;
  // The pills start unselected; this call marks the initial one and gives the caption its style.
  setValue(value);
}

void SportPicker::setValue(std::optional<TeamSport> value) {
  m_value = value;
  // An empty value equals no sport, so it clears every pill. A sport that is not offered also
  // selects none, yet the caption still takes the accent colour.
  for (size_t i = 0; i < m_sports.size(); ++i) m_pills[i]->setSelected(value == m_sports[i]);
  const bool chosen = value.has_value();
  m_caption->setStyle([chosen](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(chosen ? theme.pav.accent : theme.pav.muted);
  });
}

// Returns null for a sport that was not among those offered.
core::ui::PavChoicePill* SportPicker::pill(TeamSport sport) const {
  for (size_t i = 0; i < m_sports.size(); ++i) {
    if (m_sports[i] == sport) return m_pills[i];
  }
  return nullptr;
}

}  // namespace qv::teams
