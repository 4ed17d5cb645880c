#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavFormSheet;
class PavPickerField;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::leagues {

// Schedules a game between two of the league's teams in the current season.
// What is picked and typed stays through new data; the screen closes once
// the game is made and stays open with its input when that fails.
class LeagueGameCreateScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit LeagueGameCreateScreen(QString orgId, QWidget* parent = nullptr);

  core::ui::PavFormSheet* form() const { return m_sheet; }
  core::ui::PavPickerField* homeField() const { return m_home; }
  core::ui::PavPickerField* awayField() const { return m_away; }
  core::ui::PavPickerField* startField() const { return m_start; }
  core::ui::PavTextField* locationField() const { return m_location; }
  // Nothing running, a current season, two different teams and a start.
  bool canSubmit() const;

  // What the pickers set.
  void chooseTeam(bool home, const QString& teamId);
  void chooseStart(const core::DateTime& start);

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;

 private:
  void pickTeam(bool home);
  void pickStart();
  void refresh();
  void submit();
  void stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state);

  QString m_orgId;
  core::ui::PavFormSheet* m_sheet;
  core::ui::PavPickerField* m_home;
  core::ui::PavPickerField* m_away;
  core::ui::PavPickerField* m_start;
  core::ui::PavTextField* m_location;
  QWidget* m_sameTeam;  // says why one team on both sides cannot be scheduled
  std::optional<QString> m_homeId;
  std::optional<QString> m_awayId;
  std::optional<core::DateTime> m_startTime;
  std::optional<QString> m_seasonId;
  std::vector<std::pair<QString, QString>> m_teams;  // id and name, in the league's order
  bool m_running = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>>
      m_controller;
};

}  // namespace qv::leagues
