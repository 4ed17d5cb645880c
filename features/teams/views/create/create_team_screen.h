#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/teams/models/team_enums.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace qv::core::ui {
class PavFormSheet;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {

class SportPicker;

// Step 1 of creating a team: its name, its sport and, optionally, its first
// season. Continue creates it and goes on to the jersey designer.
class CreateTeamScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CreateTeamScreen(QWidget* parent = nullptr);

  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  core::ui::PavTextField* nameField() const { return m_name; }
  core::ui::PavTextField* seasonField() const { return m_season; }
  SportPicker* sportPicker() const { return m_sports; }
  // A trimmed name, a sport, and no creation running.
  bool canContinue() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseSport(TeamSport sport);
  void refreshButton();
  void submit();
  void stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state);
  void close();

  core::ui::PavTextField* m_name;
  SportPicker* m_sports;
  core::ui::PavTextField* m_season;
  core::ui::PavFormSheet* m_sheet;
  std::optional<TeamSport> m_sport;
  bool m_loading = false;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>> m_controller;
};

// The page of "/teams/create".
platform::router::PageBuilder createTeamPage();

}  // namespace qv::teams
