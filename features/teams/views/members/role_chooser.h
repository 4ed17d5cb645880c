#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/teams/models/team_role.h"

namespace qv::core::ui {
class PavChoicePill;
}

namespace qv::teams {

// A muted title over one pill per role, in the given order, the chosen one
// selected; a tap hands its role to onChoose (the owner sets the choice).
class RoleChooser : public QWidget {
  Q_OBJECT

 public:
  RoleChooser(const QString& title, QList<TeamRole> roles, std::optional<TeamRole> chosen,
              std::function<void(TeamRole)> onChoose, QWidget* parent = nullptr);

  void setChosen(std::optional<TeamRole> role);
  std::optional<TeamRole> chosen() const { return m_chosen; }
  const QList<TeamRole>& roles() const { return m_roles; }
  // Null for a role the chooser does not offer.
  core::ui::PavChoicePill* pill(TeamRole role) const;

 private:
  QList<TeamRole> m_roles;
  std::vector<core::ui::PavChoicePill*> m_pills;
  std::optional<TeamRole> m_chosen;
};

}  // namespace qv::teams
