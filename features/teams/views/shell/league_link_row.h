#pragma once

#include <functional>

#include "core/ui/layout/pav_hover_row.h"
#include "features/leagues/models/organization.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::teams {

// A league of the switcher: a ringed trophy, the league's name and a chevron.
class LeagueLinkRow : public core::ui::PavHoverRow {
 public:
  LeagueLinkRow(const leagues::Organization& league, std::function<void()> onTap, QWidget* parent = nullptr);

  core::ui::ThemedText* name() const { return m_name; }

 private:
  core::ui::ThemedText* m_name;
};

}  // namespace qv::teams
