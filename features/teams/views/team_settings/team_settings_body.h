#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavEyebrow;
}

namespace qv::teams {

// The sections of a team's settings. On its own page one column; in the
// settings hub a header with the team's figures over two columns.
class TeamSettingsBody : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  TeamSettingsBody(QString teamId, Team team, bool isAdmin, bool isManager, bool embedded, QWidget* parent = nullptr);

  // Shows the team's new snapshot; the sections are made again only when
  // it differs from the one they show.
  void setTeam(const Team& team);

  // The hub header's figures; null on the page.
  core::ui::PavEyebrow* eyebrow() const { return m_eyebrow; }

 protected:
  void render() override;

 private:
  QWidget* page(const std::optional<Season>& season, int seasons, int players, const std::vector<TeamMember>& managers);
  QWidget* hub(const std::optional<Season>& season, int seasons, int players, const std::vector<TeamMember>& managers);

  QString m_teamId;
  Team m_team;
  bool m_isAdmin;
  bool m_isManager;
  bool m_embedded;
  core::ui::PavEyebrow* m_eyebrow = nullptr;
  QWidget* m_content = nullptr;
  QString m_shownKey;
};

}  // namespace qv::teams
