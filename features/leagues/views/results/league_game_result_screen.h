#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/leagues/models/league_game.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavFormSheet;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {
struct Team;
}

namespace qv::leagues {

// A current-season league game's final score: its admins record or correct
// it, everyone else sees it read-only. Saving goes back to the schedule.
class LeagueGameResultScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueGameResultScreen(QString orgId, QString gameId, QWidget* parent = nullptr);

  core::ui::PavFormSheet* form() const { return m_sheet; }  // null until the game shows
  core::ui::PavTextField* homeField() const { return m_home; }
  core::ui::PavTextField* awayField() const { return m_away; }
  // An admin, nothing saving, and two whole scores typed.
  bool canSave() const;

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;

 private:
  void clear();
  void showStatus(const QString& title, const QString& body);
  void showSpinner();
  void showForm(const LeagueGame& game, const std::vector<teams::Team>& teams);
  void refreshButton();
  void save();
  void stateChanged(const platform::state::AsyncValue<bool>& state);

  QString m_orgId;
  QString m_gameId;
  QVBoxLayout* m_layout;
  core::ui::PavFormSheet* m_sheet = nullptr;
  core::ui::PavTextField* m_home = nullptr;
  core::ui::PavTextField* m_away = nullptr;
  // What was typed, kept over renders; the stored scores at first.
  std::optional<QString> m_homeText;
  std::optional<QString> m_awayText;
  std::optional<QString> m_savingGameId;
  bool m_canRecord = false;
  bool m_saving = false;
  platform::state::ProviderSubscription<platform::state::AsyncValue<bool>> m_controller;
};

}  // namespace qv::leagues
