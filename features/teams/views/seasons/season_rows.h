#pragma once

#include <QWidget>
#include <functional>

#include "features/schedule/models/team_event.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/season.h"

namespace qv::core::ui {
class PavTag;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// A season in the history: its name over "Started Tue, Mar 3", "Current"
// for the running one, and a chevron; a tap opens it.
class SeasonRow : public QWidget {
  Q_OBJECT

 public:
  SeasonRow(const Season& season, bool isCurrent, std::function<void()> onTap, QWidget* parent = nullptr);

  core::ui::ThemedText* name() const { return m_name; }
  core::ui::ThemedText* started() const { return m_started; }
  core::ui::PavTag* currentTag() const { return m_current; }  // null unless current
  void tap();

 private:
  std::function<void()> m_onTap;
  core::ui::ThemedText* m_name;
  core::ui::ThemedText* m_started;
  core::ui::PavTag* m_current = nullptr;
};

// A roster entry of a past or running season: the number badge ("M" for
// manager-only), the name, the position at the end.
class SeasonRosterRow : public QWidget {
  Q_OBJECT

 public:
  explicit SeasonRosterRow(const RosterEntry& entry, QWidget* parent = nullptr);

  core::ui::ThemedText* name() const { return m_name; }

 private:
  core::ui::ThemedText* m_name;
};

// An event of a season: its day, its title, its location at the end.
class SeasonEventRow : public QWidget {
  Q_OBJECT

 public:
  explicit SeasonEventRow(const schedule::TeamEvent& event, QWidget* parent = nullptr);

  core::ui::ThemedText* title() const { return m_title; }

 private:
  core::ui::ThemedText* m_title;
};

// The width of the season pages' list: at most 520 and centred on wide
// layouts, the whole width otherwise.
QWidget* seasonPageColumn(QWidget* list, bool wide);

}  // namespace qv::teams
