#pragma once

#include <QString>
#include <optional>
#include <set>

#include "features/accounts/models/firestore_user.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_enums.h"
#include "features/teams/models/team_member.h"
#include "features/teams/views/onboarding/own_entry_read.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavSwitchRow;
class PavTextButton;
class PavTextField;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

class LeaveTeamButton;
class PlayerAttributeChooser;
class PositionChooser;
class RosterRowPreview;
class TeamProfileFlows;

// How the member appears on one team: the name on its roster, number,
// position and "Manager only" for the running season, and the person's
// facts shared by every team, beside a preview of the member's roster row.
// Values that arrive after the editor is shown go only into fields the
// member has not edited. Standalone it is the "Team profile" page, which
// closes after a save; embedded it is the settings hub's pane.
class TeamProfileEditor : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  TeamProfileEditor(QString teamId, bool embedded, QWidget* parent = nullptr);

  bool isDirty() const { return m_dirty; }
  bool isSaved() const { return m_saved; }
  core::ui::PavTextField* nameField() const { return m_name; }
  core::ui::PavTextField* numberField() const { return m_number; }
  core::ui::PavTextField* positionField() const { return m_positionField; }  // null unless a free-text sport
  PositionChooser* positionChooser() const { return m_positionChooser; }     // null unless the sport has positions
  core::ui::PavTextField* heightField() const { return m_height; }
  core::ui::PavTextField* weightField() const { return m_weight; }
  core::ui::PavTextField* phoneField() const { return m_phone; }
  core::ui::PavSwitchRow* managerOnlyRow() const { return m_managerOnlyRow; }
  QWidget* managerOnlyBox() const { return m_managerOnlyBox; }
  core::ui::ThemedText* noSeasonText() const { return m_noSeason; }
  core::ui::PavButton* saveButton() const { return m_save; }
  core::ui::ThemedText* statusEyebrow() const { return m_status; }  // null when standalone
  RosterRowPreview* preview() const { return m_preview; }
  LeaveTeamButton* leaveButton() const { return m_leaveButton; }

  void save();

 protected:
  void render() override;

 private:
  friend class TeamProfileFlows;
  enum class Field { name, number, position, height, weight, phone, handedness, managerOnly };

  void edited(Field which);
  void setText(core::ui::PavTextField* target, Field which, const QString& text);
  void applyUser(const accounts::FirestoreUser& user);
  void applyEntry(const std::optional<RosterEntry>& entry);
  void useSport(TeamSport sport);
  void setManagerOnly(bool on);
  void arrange();
  void showStatus();
  void updatePreview();
  void saved();
  QWidget* standaloneLayout(QWidget* sections);
  QWidget* embeddedLayout(QWidget* sections);

  QString m_teamId;
  bool m_embedded;
  core::ui::PavTextField* m_name;
  core::ui::PavTextField* m_number;
  core::ui::PavTextField* m_height;
  core::ui::PavTextField* m_weight;
  core::ui::PavTextField* m_phone;
  core::ui::PavSwitchRow* m_managerOnlyRow;
  QWidget* m_managerOnlyBox;
  core::ui::ThemedText* m_noSeason;
  QWidget* m_nameRow;
  QWidget* m_rosterSection;
  QWidget* m_positionSlot;
  PositionChooser* m_positionChooser = nullptr;
  core::ui::PavTextField* m_positionField = nullptr;
  QWidget* m_aboutHeader;
  QWidget* m_contactHeader;
  QWidget* m_bodyFacts;
  QWidget* m_attributeSlot;
  PlayerAttributeChooser* m_attribute = nullptr;
  core::ui::PavButton* m_save;
  core::ui::ThemedText* m_status = nullptr;
  RosterRowPreview* m_preview;
  QWidget* m_leaveSlot;
  LeaveTeamButton* m_leaveButton = nullptr;

  std::optional<TeamSport> m_shownSport;
  TeamSport m_sport = TeamSport::other;
  QString m_teamName;
  bool m_teamLoaded = false;
  std::optional<accounts::FirestoreUser> m_user;
  std::optional<TeamMember> m_membership;
  std::optional<QString> m_seasonId;
  bool m_manager = false;
  bool m_managerOnly = false;
  std::optional<QString> m_position;
  std::optional<accounts::Handedness> m_handedness;
  bool m_loading = false;
  bool m_dirty = false;
  bool m_saved = false;
  bool m_applying = false;
  std::set<Field> m_edited;
  OwnEntryRead m_ownEntry;
  std::optional<QString> m_userAppliedFor;
};

// The page of "/teams/:teamId/settings/profile": "Team profile" with a back
// arrow over the standalone editor.
platform::router::PageBuilder teamProfilePage();

}  // namespace qv::teams
