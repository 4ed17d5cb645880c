#pragma once

#include <QString>
#include <optional>
#include <tuple>

#include "features/teams/models/team.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
template <class T>
class AsyncValueView;
}

namespace qv::teams {

// Lets only the team's staff through to its settings: "Managers only" for
// everyone else (also while the membership loads), else the team's
// settings once the team has loaded.
class TeamSettingsGate : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  TeamSettingsGate(QString teamId, bool embedded, QWidget* parent = nullptr);

  // Null while "Managers only" shows.
  core::ui::AsyncValueView<Team>* team() const { return m_team; }
  QWidget* managersOnly() const { return m_managersOnly; }

 protected:
  void render() override;

 private:
  QString m_teamId;
  bool m_embedded;
  std::optional<std::tuple<bool, bool, bool>> m_shownRoles;
  core::ui::AsyncValueView<Team>* m_team = nullptr;
  QWidget* m_managersOnly = nullptr;
  bool m_admin = false;
  bool m_manager = false;
};

// The page of "/teams/:teamId/settings/team": "Team settings" with a back
// arrow over the gate.
platform::router::PageBuilder teamSettingsPage();

}  // namespace qv::teams
