#pragma once

#include <QString>
#include <optional>

#include "features/teams/models/season.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class EmptyStateCard;
}

namespace qv::teams {

// "No season is running right now.": what the newest season was, and for
// managers (mayStart) the button that starts the next one. Bare, the card
// alone; otherwise a page of its own under the team's title bar.
class NoSeasonView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  NoSeasonView(QString teamId, QString teamName, bool mayStart, bool bare, QWidget* parent = nullptr);

  core::ui::EmptyStateCard* card() const { return m_card; }

 protected:
  void render() override;

 private:
  QString m_teamId;
  QString m_teamName;
  bool m_mayStart;
  core::ui::EmptyStateCard* m_card = nullptr;
  std::optional<QString> m_shownBody;
};

// The body's sentences: what became of the newest season, then who starts
// the next one.
QString noSeasonBody(const std::optional<Season>& lastSeason, bool mayStart);

}  // namespace qv::teams
