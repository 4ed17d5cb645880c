#pragma once

#include <QString>
#include <optional>

#include "features/accounts/models/firestore_user.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_enums.h"
#include "features/teams/views/onboarding/own_entry_read.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavFormSheet;
class PavSwitchRow;
class PavTextButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {

class PlayerAttributeChooser;
class PositionChooser;

// The member's profile right after creating or joining a team: the name on
// the roster, position and number (with a running season), height, weight,
// handedness and phone. Saving, skipping and closing all end on the roster.
class TeamOnboardingScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit TeamOnboardingScreen(QString teamId, QWidget* parent = nullptr);

  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  core::ui::PavTextField* nameField() const { return m_name; }
  core::ui::PavSwitchRow* managerOnlyRow() const { return m_managerOnlyRow; }
  // The chooser for a sport with positions, else null.
  PositionChooser* positionChooser() const { return m_positionChooser; }
  // The free-text position for a sport without a list, else null.
  core::ui::PavTextField* positionField() const { return m_positionField; }
  QWidget* positionSlot() const { return m_positionSlot; }
  core::ui::PavTextField* jerseyField() const { return m_jersey; }
  core::ui::PavTextField* heightField() const { return m_height; }
  core::ui::PavTextField* weightField() const { return m_weight; }
  // Null for a sport that does not ask.
  PlayerAttributeChooser* attributeChooser() const { return m_attribute; }
  core::ui::PavTextField* phoneField() const { return m_phone; }
  core::ui::PavTextButton* skipButton() const { return m_skip; }
  TeamSport sport() const { return m_sport; }

  void save();

 protected:
  void render() override;

 private:
  friend class OnboardingFlows;

  void applyUser(const accounts::FirestoreUser& user);
  void applyEntry(const std::optional<RosterEntry>& entry);
  void useSport(TeamSport sport);
  void setManagerOnly(bool on);
  void showSections();
  void toRoster();

  QString m_teamId;
  core::ui::PavTextField* m_name;
  core::ui::PavSwitchRow* m_managerOnlyRow;
  QWidget* m_positionSlot;
  PositionChooser* m_positionChooser = nullptr;
  core::ui::PavTextField* m_positionField = nullptr;
  core::ui::PavTextField* m_jersey;
  core::ui::PavTextField* m_height;
  core::ui::PavTextField* m_weight;
  QWidget* m_attributeSlot;
  PlayerAttributeChooser* m_attribute = nullptr;
  core::ui::PavTextField* m_phone;
  core::ui::PavTextButton* m_skip;
  core::ui::PavFormSheet* m_sheet;

  std::optional<TeamSport> m_shownSport;
  TeamSport m_sport = TeamSport::other;
  std::optional<accounts::FirestoreUser> m_user;
  std::optional<QString> m_seasonId;
  bool m_manager = false;
  bool m_managerOnly = false;
  bool m_saving = false;
  std::optional<QString> m_position;
  std::optional<accounts::Handedness> m_handedness;
  OwnEntryRead m_ownEntry;
};

// The page of "/teams/:teamId/onboarding".
platform::router::PageBuilder teamOnboardingPage();

}  // namespace qv::teams
