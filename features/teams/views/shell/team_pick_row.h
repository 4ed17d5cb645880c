#pragma once

#include <functional>

#include "core/ui/layout/pav_hover_row.h"
#include "features/teams/models/team.h"

namespace qv::core::ui {
class ThemedIcon;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// A team of the switcher: its avatar in the team's accent colour, its name,
// and a check mark in the accent colour on the current team.
class TeamPickRow : public core::ui::PavHoverRow {
 public:
  TeamPickRow(const Team& team, bool isCurrent, std::function<void()> onTap, QWidget* parent = nullptr);

  core::ui::ThemedText* name() const { return m_name; }
  bool isCurrent() const { return m_check != nullptr; }

 private:
  core::ui::ThemedText* m_name;
  core::ui::ThemedIcon* m_check = nullptr;
};

}  // namespace qv::teams
