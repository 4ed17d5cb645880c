#pragma once

#include <QString>
#include <optional>

#include "features/leagues/models/standings.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::leagues {

// A season's standings from its decided games: the current season's, or a
// past one's when opened with its id. For the current season every league
// team has a row; for a past one the teams of that season, and any team
// that played in either.
class LeagueStandingsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueStandingsScreen(QString orgId, bool embedded, std::optional<QString> seasonId, QWidget* parent = nullptr);

  const Standings& shown() const { return m_shown; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showCard(const QString& title, const QString& body);

  QString m_orgId;
  bool m_embedded;
  std::optional<QString> m_seasonId;
  bool m_wide = false;
  QVBoxLayout* m_list = nullptr;
  Standings m_shown;
};

}  // namespace qv::leagues
