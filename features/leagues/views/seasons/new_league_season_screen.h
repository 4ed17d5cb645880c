#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>

#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
class PavPickerField;
class PavTextField;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::leagues {

// Starts the league's next season and settles which teams carry forward;
// every team is ticked at first, a tap unticks it. The typed name, weeks,
// start day and ticks stay through new data and a failed start.
class NewLeagueSeasonScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit NewLeagueSeasonScreen(QString orgId, QWidget* parent = nullptr);

  core::ui::PavTextField* nameField() const { return m_name; }
  core::ui::PavTextField* weeksField() const { return m_weeks; }
  core::ui::PavPickerField* startField() const { return m_start; }
  core::ui::PavButton* startButton() const { return m_button; }
  core::ui::ThemedText* footer() const { return m_footer; }
  bool canStart() const;
  void toggleTeam(const QString& teamId);

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void pickStart();
  void start();
  void stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state);

  QString m_orgId;
  core::ui::ThemedText* m_intro;
  core::ui::PavTextField* m_name;
  core::ui::PavPickerField* m_start;
  core::ui::PavTextField* m_weeks;
  QVBoxLayout* m_teams;
  core::ui::ThemedText* m_footer;
  core::ui::PavButton* m_button;
  std::optional<QDate> m_startDate;
  QSet<QString> m_dropped;
  QStringList m_teamIds;      // the league's, in list order
  bool m_teamsReady = false;  // loaded, without an error
  bool m_archived = false;
  bool m_running = false;
  bool m_wide = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>>
      m_controller;
};

}  // namespace qv::leagues
