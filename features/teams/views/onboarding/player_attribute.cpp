/*
 * Picks the wording a sport uses for a player's favoured side and offers it as three pills under a
 * caption. The chooser reports a tap through its callback and leaves its own value alone;
 * setValue() is what moves the selection, so the owner passes the accepted value back.
 */
#include "features/teams/views/onboarding/player_attribute.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"

namespace qv::teams {

// Sports not listed ask nothing, so a newly added one stays without the question until it gets a
// case here.
bool hasHandednessAttribute(TeamSport sport) {
  switch (sport) {
    case TeamSport::soccer:
    case TeamSport::baseball:
    case TeamSport::softball:
    case TeamSport::hockey:
    case TeamSport::cricket:
    case TeamSport::kickball:
    case TeamSport::pickleball:
    case TeamSport::tennis:
    case TeamSport::other: return true;
    default: return false;
  }
}

// Works for any sport: those without wording of their own get "Handedness", whether or not
// hasHandednessAttribute() holds.
PlayerAttribute playerAttributeFor(TeamSport sport) {
  switch (sport) {
    case TeamSport::soccer: return {"Preferred foot", "Left foot", "Right foot", "Both"};
    case TeamSport::baseball:
    case TeamSport::softball: return {"Throws", "Left", "Right", "Switch"};
    case TeamSport::hockey: return {"Shoots", "Left", "Right", "Both"};
    default: return {"Handedness", "Left", "Right", "Ambidextrous"};
  }
}

PlayerAttributeChooser::PlayerAttributeChooser(TeamSport sport, std::optional<accounts::Handedness> value,
                                               std::function<void(std::optional<accounts::Handedness>)> onChange,
                                               QWidget* parent)
    : QWidget(parent) {
  const PlayerAttribute attribute = playerAttributeFor(sport);
  m_caption = new core::ui::ThemedText(attribute.label.toUpper(), {});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(m_caption);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  const QStringList labels{attribute.left, attribute.right, attribute.ambidextrous};
  // The index doubles as the enum value, so the labels must keep the enum's order; setValue() and
  // pill() index the same way.
  for (int i = 0; i < 3; ++i) {
    const auto handedness = static_cast<accounts::Handedness>(i);
    auto* pill = new core::ui::PavChoicePill(labels[i], false, [this, handedness, onChange] {
      // Compares with the value at the time of the tap, so tapping the selected pill reports no
      // value.
      onChange(m_value == handedness ? std::nullopt : std::optional(handedness));
    });
    pill->setObjectName(QStringLiteral("handedness_") + core::enumName(handedness));
    m_pills.push_back(pill);
    row->addWidget(pill);
  }
  row->addStretch();
  column->addLayout(row);
  // Comes last because it needs the caption and all the pills to exist.
  setValue(value);
}

void PlayerAttributeChooser::setValue(std::optional<accounts::Handedness> value) {
  m_value = value;
  for (size_t i = 0; i < m_pills.size(); ++i) m_pills[i]->setSelected(value && size_t(*value) == i);
  const bool chosen = value.has_value();
  m_caption->setStyle([chosen](const core::AppTheme& theme) {
    return theme.pav.monoLabel.withColor(chosen ? theme.pav.accent : theme.pav.muted);
  });
}

}  // namespace qv::teams
