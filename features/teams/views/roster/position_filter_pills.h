#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/teams/models/team_enums.h"

namespace qv::core::ui {
class PavChoicePill;
}

namespace qv::teams {

// The roster's filter: "All" and a pill per position of the sport; nothing
// for a sport without positions. A tap on the chosen pill clears the
// filter. It keeps no state: the caller builds it again with the filter.
class PositionFilterPills : public QWidget {
  Q_OBJECT

 public:
  PositionFilterPills(TeamSport sport, std::optional<QString> filter,
                      std::function<void(std::optional<QString>)> onChange, QWidget* parent = nullptr);

  // "All" first, then the positions; empty for a sport without positions.
  const std::vector<core::ui::PavChoicePill*>& pills() const { return m_pills; }

 private:
  std::vector<core::ui::PavChoicePill*> m_pills;
};

}  // namespace qv::teams
