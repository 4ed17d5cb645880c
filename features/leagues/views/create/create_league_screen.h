#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/teams/models/team_enums.h"
#include "platform/router/route.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

class QStackedLayout;

namespace qv::core::ui {
class PavButton;
class PavFormSheet;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {
class SportPicker;
}

namespace qv::leagues {

class LeagueIdentityPicker;

// The create-organization page: step 0 introduces leagues, step 1 is the
// form (name, sport, colour) that founds one; "Try a demo" on the
// introduction starts a demo league of a sport picked in a sheet. Moving
// between the steps keeps what was typed and chosen; a founded league or a
// started demo opens its home in place of this page.
class CreateLeagueScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CreateLeagueScreen(QWidget* parent = nullptr);

  int step() const { return m_step; }
  void setStep(int step);
  core::ui::PavButton* continueButton() const { return m_continue; }
  core::ui::PavButton* tryDemoButton() const { return m_tryDemo; }
  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  core::ui::PavTextField* nameField() const { return m_name; }
  teams::SportPicker* sportPicker() const { return m_sports; }
  LeagueIdentityPicker* identityPicker() const { return m_identity; }
  QString colorHex() const { return m_colorHex; }
  // A trimmed name, a sport, and no creation running.
  bool canCreate() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildIntro();
  void rebuildIntro();
  void nameChanged();
  void chooseSport(teams::TeamSport sport);
  void chooseColor(const QString& colorHex);
  void refreshButton();
  void refreshIntroButtons();
  void submit();
  void tryDemo();
  void startDemo(teams::TeamSport sport);
  void stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state);
  void demoStateChanged(const platform::state::AsyncValue<std::optional<QString>>& state);
  void openLeague(const QString& orgId);
  void leave();

  int m_step = 0;
  // Whether the introduction was built for a wide window.
  bool m_introWide = false;
  QStackedLayout* m_steps;
  core::ui::PavButton* m_continue = nullptr;
  core::ui::PavButton* m_tryDemo = nullptr;
  core::ui::PavTextField* m_name;
  teams::SportPicker* m_sports;
  LeagueIdentityPicker* m_identity;
  core::ui::PavFormSheet* m_sheet;
  std::optional<teams::TeamSport> m_sport;
  QString m_colorHex;
  bool m_creating = false;
  bool m_settingUpDemo = false;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>> m_controller;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>> m_demoController;
};

// The page of "/organizations/create".
platform::router::PageBuilder createLeaguePage();

}  // namespace qv::leagues
