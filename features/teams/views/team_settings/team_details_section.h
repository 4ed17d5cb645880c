#pragma once

#include <QString>
#include <optional>

#include "features/teams/models/team.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavListRow;
}

namespace qv::teams {

class SportPicker;
class TeamDetailsFlows;
class VolleyballFormatRow;

// "Team details", for admins: renaming the team, its sport (after a
// confirmation, since positions belong to a sport) and, for volleyball, the
// format. Failures are shown as they come.
class TeamDetailsSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  TeamDetailsSection(QString teamId, Team team, QWidget* parent = nullptr);

  core::ui::PavListRow* nameRow() const { return m_nameRow; }
  SportPicker* sportPicker() const { return m_sports; }
  VolleyballFormatRow* formatRow() const { return m_format; }  // null unless volleyball

  void rename();
  void pickSport(TeamSport sport);
  void pickFormat(VolleyballFormat format);

 protected:
  void render() override;

 private:
  friend class TeamDetailsFlows;

  QString m_teamId;
  Team m_team;
  core::ui::PavListRow* m_nameRow;
  SportPicker* m_sports;
  VolleyballFormatRow* m_format = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::teams
