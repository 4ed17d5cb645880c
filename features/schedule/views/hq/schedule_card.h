#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/uid_map.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavProgressBar;
}

namespace qv::schedule {

// One row of the Team HQ schedule table: date 84, type 92, event 3 shares
// and location 2 shares of the rest, headcount 108 and you 84, 12 apart.
class ScheduleCardRowLayout : public QWidget {
 public:
  // Takes the six cells.
  ScheduleCardRowLayout(std::vector<QWidget*> cells, QWidget* parent = nullptr);

  static constexpr int kGap = 12;
  // Each cell's left edge and width at the row's width.
  static std::vector<std::pair<int, int>> columnsAt(int width);
};

// The going answers of an event, whoever gave them.
int goingCount(const teams::UidMap<Rsvp>& rsvps);
// The headcount bar's fill: going over the playing members, full at most,
// empty without playing members.
double headcountFraction(int going, int playingMembers);

// One upcoming event in the schedule card; a tap opens the event. While its
// answers load the headcount and the user's answer read "…"; when they fail
// to load, "Didn't load" and "?".
class ScheduleCardRow : public platform::state::ConsumerWidget {
 public:
  ScheduleCardRow(QString teamId, QString seasonId, TeamEvent event, int playingMembers, QWidget* parent = nullptr);

  QString headcountText() const;
  QString youText() const;  // "-", "IN", "MAYBE" or "OUT", "…" or "?"

 protected:
  void render() override;

 private:
  QString m_teamId;
  QString m_seasonId;
  TeamEvent m_event;
  int m_playing;
  QWidget* m_row = nullptr;
  QString m_headcount;
  QString m_you;
};

// Team HQ's table of the next five events, with "View all" and, for
// managers, a button to add one.
class ScheduleCard : public platform::state::ConsumerWidget {
 public:
  ScheduleCard(QString teamId, QString seasonId, int playingMembers, bool manager, QWidget* parent = nullptr);

  void setPlayingMembers(int playingMembers);
  const std::vector<ScheduleCardRow*>& rows() const { return m_rows; }

 protected:
  void render() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_teamId;
  QString m_seasonId;
  int m_playing;
  QWidget* m_body;
  QWidget* m_content = nullptr;
  std::vector<ScheduleCardRow*> m_rows;
  std::optional<std::vector<TeamEvent>> m_shown;
};

}  // namespace qv::schedule
