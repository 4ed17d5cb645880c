#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "features/teams/state/my_teams/team_summary.h"

namespace qv::core::ui {
class PavListView;
class ThemedText;
template <class Record>
class RecordListModel;
}  // namespace qv::core::ui

namespace qv::teams {

struct MyTeamsListActions {
  std::function<void(const QString& teamId)> open;
  std::function<void()> create;
  std::function<void()> join;
  std::function<void()> setUpLeague;  // the set-up hint shows only with this
};

// My teams with teams: the heading, on wide layouts how many teams one login
// holds, the teams' cards as one list (no widget per card), then the ways
// to create or join a team. The list is as tall as its cards until the page
// runs out, then it scrolls and the actions stay below it.
class MyTeamsList : public QWidget {
  Q_OBJECT

 public:
  MyTeamsList(bool wide, MyTeamsListActions actions, QWidget* parent = nullptr);

  // Brings the cards to the summaries, keeping scrolling and the current card.
  void setSummaries(std::vector<TeamSummary> summaries);

  core::ui::PavListView* list() const { return m_list; }
  const std::vector<TeamSummary>& summaries() const;
  core::ui::ThemedText* subtitle() const { return m_subtitle; }  // wide only

 protected:
  bool event(QEvent* event) override;

 private:
  void fitHeight();

  bool m_wide;
  MyTeamsListActions m_actions;
  core::ui::RecordListModel<TeamSummary>* m_model;
  core::ui::PavListView* m_list;
  core::ui::ThemedText* m_subtitle = nullptr;
};

}  // namespace qv::teams
