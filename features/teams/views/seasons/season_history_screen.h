/*
 * Declares the page that lists a team's seasons. Beside the async view it keeps what the rows were
 * last built from, the list in one member and the marked id with the layout in another, so that a
 * render can tell whether new rows are needed.
 */
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/teams/models/season.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
template <class T>
class AsyncValueView;
}

namespace qv::teams {

class SeasonRow;

// "/teams/:teamId/seasons": every season of the team, newest first, the
// running one marked; a row opens the season.
class SeasonHistoryScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit SeasonHistoryScreen(QString teamId, QWidget* parent = nullptr);

  core::ui::AsyncValueView<std::vector<Season>>* seasons() const { return m_seasons; }
  QList<SeasonRow*> rows() const;

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content(const std::vector<Season>& seasons);
  void open(const QString& seasonId);

  QString m_teamId;
  core::ui::AsyncValueView<std::vector<Season>>* m_seasons;
  std::optional<QString> m_currentId;
  // The outer optional is empty before the first render; the inner one is empty when no season is
  // running.
  std::optional<std::pair<std::optional<QString>, bool>> m_shownKey;
  std::optional<platform::state::AsyncValue<std::vector<Season>>> m_shownSeasons;
  bool m_wide = false;
};

platform::router::PageBuilder seasonHistoryPage();

}  // namespace qv::teams
