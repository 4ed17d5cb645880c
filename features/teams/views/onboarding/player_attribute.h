#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/accounts/models/firestore_user.h"
#include "features/teams/models/team_enums.h"

namespace qv::core::ui {
class PavChoicePill;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// Whether the sport asks which hand (or foot) a player favours.
bool hasHandednessAttribute(TeamSport sport);

// The sport's word for handedness and its labels for left, right and both.
struct PlayerAttribute {
  QString label;
  QString left;
  QString right;
  QString ambidextrous;
};
PlayerAttribute playerAttributeFor(TeamSport sport);

// The label in capitals (accent once a value is chosen) over a pill for
// left, right and ambidextrous; tapping the chosen pill clears the choice.
class PlayerAttributeChooser : public QWidget {
  Q_OBJECT

 public:
  PlayerAttributeChooser(TeamSport sport, std::optional<accounts::Handedness> value,
                         std::function<void(std::optional<accounts::Handedness>)> onChange, QWidget* parent = nullptr);

  void setValue(std::optional<accounts::Handedness> value);
  core::ui::ThemedText* caption() const { return m_caption; }
  core::ui::PavChoicePill* pill(accounts::Handedness handedness) const { return m_pills[size_t(handedness)]; }

 private:
  std::optional<accounts::Handedness> m_value;
  core::ui::ThemedText* m_caption;
  std::vector<core::ui::PavChoicePill*> m_pills;
};

}  // namespace qv::teams
