#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "features/leagues/models/org_season.h"
#include "features/leagues/models/standings.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::teams {
struct Team;
}

namespace qv::leagues {

// A season's standings from its decided games: the current season's, or a
// past one's when opened with its id. For the current season every league
// team has a row; for a past one the teams of that season, and any team
// that played in either. The league's admins seed the current season's
// playoffs from it and land on the new bracket.
class LeagueStandingsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueStandingsScreen(QString orgId, bool embedded, std::optional<QString> seasonId, QWidget* parent = nullptr);

  ~LeagueStandingsScreen() override;

  const Standings& shown() const { return m_shown; }
  QWidget* seedButton() const { return m_seedButton; }  // null while not offered

  struct ShownRow;

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clearList();
  void showCard(const QString& title, const QString& body);
  void showSpinner();
  void seedPlayoffs();
  void exportStandings();
  QWidget* exportButton();
  void seedingChanged(const platform::state::AsyncValue<std::optional<QString>>& state);
  // Sets the rows built for the same table to the new standings, in their
  // new order; false when the table must be built again.
  bool moveRowsInPlace(const QString& tableKey, const std::vector<const teams::Team*>& teams);

  QString m_orgId;
  bool m_embedded;
  std::optional<QString> m_seasonId;
  bool m_wide = false;
  QVBoxLayout* m_list = nullptr;
  Standings m_shown;
  std::optional<OrgSeason> m_chosen;
  QWidget* m_seedButton = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>> m_seeding;
  QString m_tableKey;  // what the built table shows apart from its figures
  std::map<QString, ShownRow> m_rows;
  QWidget* m_headerRow = nullptr;  // the table's header; the rows follow it
};

}  // namespace qv::leagues
