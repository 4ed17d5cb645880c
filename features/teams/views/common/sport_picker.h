#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/teams/models/team_enums.h"

namespace qv::core::ui {
class PavChoicePill;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// "SPORT" over a pill per offered sport, in the given order. It keeps no
// choice of its own: a tap hands the sport over and the caller passes the
// new value back with setValue.
class SportPicker : public QWidget {
  Q_OBJECT

 public:
  SportPicker(std::optional<TeamSport> value, std::function<void(TeamSport)> onChange, std::vector<TeamSport> sports,
              QWidget* parent = nullptr);

  void setValue(std::optional<TeamSport> value);
  std::optional<TeamSport> value() const { return m_value; }
  core::ui::PavChoicePill* pill(TeamSport sport) const;
  core::ui::ThemedText* caption() const { return m_caption; }

 private:
  std::optional<TeamSport> m_value;
  std::vector<TeamSport> m_sports;
  std::vector<core::ui::PavChoicePill*> m_pills;
  core::ui::ThemedText* m_caption;
};

// Every sport in declaration order.
std::vector<TeamSport> allSports();

}  // namespace qv::teams
