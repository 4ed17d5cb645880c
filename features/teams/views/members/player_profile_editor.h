#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/schedule/state/roster_rows.h"
#include "features/teams/models/team_enums.h"
#include "features/teams/models/team_role.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {

class PositionPills;
class RoleChooser;

struct PlayerProfileEditorOptions {
  QString teamId;
  std::optional<QString> seasonId;
  TeamSport sport = TeamSport::other;
  schedule::RosterRow row;
  // The roles the viewer may give; no role chooser when empty.
  QList<TeamRole> assignableRoles;
  // Position, number and Save (the page passes true with a running season,
  // for a manager or the member themselves).
  bool showProfileFields = false;
};

// The content of the player page's profile sheet: the member's name and
// role, the role pills (a choice is written at once and goes back when it
// is refused), and the season's position and jersey number with Save.
class PlayerProfileEditor : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit PlayerProfileEditor(PlayerProfileEditorOptions options, QWidget* parent = nullptr);

  RoleChooser* roleChooser() const { return m_roles; }  // null without assignable roles
  PositionPills* positionPills() const { return m_positionPills; }
  core::ui::PavTextField* positionField() const { return m_positionField; }
  core::ui::PavTextField* jerseyField() const { return m_jersey; }
  core::ui::PavButton* saveButton() const { return m_save; }
  std::optional<QString> chosenPosition() const { return m_position; }

  void chooseRole(TeamRole role);
  void save();

 protected:
  void render() override;

 private:
  friend class ProfileEditorFlows;
  void choosePosition(std::optional<QString> position);
  QString positionToSave() const;

  PlayerProfileEditorOptions m_options;
  RoleChooser* m_roles = nullptr;
  PositionPills* m_positionPills = nullptr;
  core::ui::PavTextField* m_positionField = nullptr;
  core::ui::PavTextField* m_jersey = nullptr;
  core::ui::PavButton* m_save = nullptr;
  std::optional<QString> m_position;
  bool m_saving = false;
};

}  // namespace qv::teams
