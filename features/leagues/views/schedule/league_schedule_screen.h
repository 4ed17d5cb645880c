#pragma once

#include <QSet>
#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::leagues {

// "Schedule" and "Standings"; the selected one is filled and does nothing.
QWidget* scheduleStandingsToggle(bool standingsSelected, std::function<void(bool standings)> onChange);

// The current season's games across the league's teams: venue conflicts
// flagged, upcoming soonest first, played newest first. Every viewer opens
// a game's result while the league is active; its admins schedule games
// ("Schedule game") and remove them.
class LeagueScheduleScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueScheduleScreen(QString orgId, bool embedded, QWidget* parent = nullptr);

  const QSet<QString>& conflicts() const { return m_conflicts; }
  QWidget* addButton() const;  // the visible "Schedule game", or null

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clearList();
  void showCard(const QString& title, const QString& body);
  void confirmRemoval(const QString& gameId, const QString& home, const QString& away);

  QString m_orgId;
  bool m_embedded;
  bool m_wide = false;
  core::ui::ThemedText* m_title = nullptr;
  core::ui::PavButton* m_headerAdd = nullptr;
  core::ui::PavButton* m_floatingAdd = nullptr;
  QVBoxLayout* m_list = nullptr;
  QSet<QString> m_conflicts;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::leagues
