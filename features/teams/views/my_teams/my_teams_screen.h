#pragma once

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "features/leagues/models/organization.h"
#include "features/leagues/views/home/league_home_hooks.h"
#include "features/teams/state/my_teams/team_summary.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

class QHBoxLayout;
class QVBoxLayout;

namespace qv::core::ui {
class AsyncValueViewBase;
class ThemedText;
template <class T>
class AsyncValueView;
}  // namespace qv::core::ui

namespace qv::teams {

class MyTeamsList;

// "/teams": the signed-in user's teams with their summaries, creating or
// joining one, and the ways to the app's settings and the user's league
// (the first of their leagues; with more than one, "Open" asks which). A
// demo league offered there shows its banner above the teams.
class MyTeamsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  static constexpr int kWideWidth = 840;
  static constexpr int kListMaxWidth = 720;

  // `leagueHooks` remember the league picked when the user has several.
  explicit MyTeamsScreen(leagues::LeagueHomeHooks leagueHooks = {}, QWidget* parent = nullptr);

  core::ui::ThemedText* title() const { return m_title; }
  // The "Open" button of the user's league in the app bar, or null.
  QWidget* leagueButton() const { return m_leagueButton; }
  QWidget* settingsButton() const { return m_settingsButton; }
  // The banner of the user's league while it is a demo, or null.
  QWidget* demoBanner() const { return m_demoBanner; }
  core::ui::AsyncValueView<std::vector<TeamSummary>>* summaries() const { return m_summaries; }
  // The teams' list, while the user has teams.
  MyTeamsList* teamList() const;
  bool isWide() const { return m_wide; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content(const std::vector<TeamSummary>& summaries);
  void fill(QWidget* holder, const std::vector<TeamSummary>& summaries);
  QWidget* buildTeamList();
  QWidget* leagueEmptyState(const leagues::Organization& league);
  QWidget* emptyState();
  void showAppBar(const std::optional<QString>& displayName, const std::vector<leagues::Organization>& leagues);
  void showDemoBanner();
  void openLeague();
  void go(const QString& name, const QMap<QString, QString>& parameters = {});
  void push(const QString& name);
  const leagues::Organization* userLeague() const;

  leagues::LeagueHomeHooks m_leagueHooks;
  QHBoxLayout* m_bar;
  QVBoxLayout* m_column;
  core::ui::ThemedText* m_title;
  QWidget* m_leagueButton = nullptr;
  QWidget* m_settingsButton;
  QWidget* m_demoBanner = nullptr;
  QString m_shownDemoKey;
  core::ui::AsyncValueView<std::vector<TeamSummary>>* m_summaries;
  std::vector<leagues::Organization> m_leagues;
  QPointer<MyTeamsList> m_list;
  QString m_shownKey;
  std::optional<QString> m_shownLeagueId;
  bool m_wide = false;
};

// The page of "/teams".
platform::router::PageBuilder myTeamsPage(leagues::LeagueHomeHooks leagueHooks = {});

}  // namespace qv::teams
