#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QKeyEvent;

#include "core/time/date_time.h"
#include "features/schedule/state/roster_rows.h"
#include "features/schedule/state/schedule_rows.h"
#include "features/schedule/views/common/rsvp_control.h"

namespace qv::core::ui {
class EasedLevel;
class PavListView;
class PavSectionHeader;
class EmptyStateCard;
}  // namespace qv::core::ui

namespace qv::schedule {

class NextUpAgendaCard;
class CompactEventRowDelegate;
class UpcomingTableRowDelegate;
}  // namespace qv::schedule
namespace qv::core::ui {
class SortableHeaderRow;
}
namespace qv::schedule {

using OpenEvent = std::function<void(const TeamEvent&)>;
using AnswerEvent = std::function<void(const TeamEvent&, RsvpStatus)>;

// The narrow layout's upcoming events: the first as the NEXT UP card, the
// rest under "Later this month" or "What's next" as compact rows of one
// list (rows are painted, not widgets). Rows never empty.
class AgendaList : public QWidget {
 public:
  AgendaList(const std::vector<ScheduleRow>& rows, AnswerEvent onAnswer, OpenEvent onOpen,
             std::vector<RosterRow> rosterRows, core::DateTime now, QWidget* parent = nullptr);

  // New rows for the same events on the same day: the NEXT UP card changes
  // in place (its answer buttons kept) and the later rows' list takes the
  // new records. False when the events or their heading differ.
  bool update(const std::vector<ScheduleRow>& rows, std::vector<RosterRow> rosterRows, core::DateTime now);

  NextUpAgendaCard* nextUp() const { return m_nextUp; }
  core::ui::PavSectionHeader* sectionHeader() const { return m_header; }  // null with one row
  core::ui::PavListView* list() const { return m_list; }                  // null with one row
  const CompactEventRowDelegate* rowDelegate() const { return m_delegate; }

 private:
  NextUpAgendaCard* m_nextUp;
  AnswerEvent m_onAnswer;
  OpenEvent m_onOpen;
  core::DateTime m_now;
  QStringList m_laterIds;
  QString m_laterTitle;
  core::ui::PavSectionHeader* m_header = nullptr;
  core::ui::PavListView* m_list = nullptr;
  CompactEventRowDelegate* m_delegate = nullptr;
};

// The season's past events, newest first, as compact rows never dimmed;
// "No past events yet." without any.
class PastEventsList : public QWidget {
 public:
  PastEventsList(const std::vector<ScheduleRow>& rows, OpenEvent onOpen, QWidget* parent = nullptr);

  core::ui::PavListView* list() const { return m_list; }  // null without rows
  core::ui::EmptyStateCard* emptyCard() const { return m_empty; }

 private:
  core::ui::PavListView* m_list = nullptr;
  core::ui::EmptyStateCard* m_empty = nullptr;
};

// "Nothing on the schedule yet.": for staff with "Add an event" and
// "Import games", for everyone else a word about the manager.
class EmptySchedule : public QWidget {
 public:
  EmptySchedule(bool staff, std::function<void()> onCreate, std::function<void()> onImport, QWidget* parent = nullptr);

  core::ui::EmptyStateCard* card() const { return m_card; }

 private:
  core::ui::EmptyStateCard* m_card;
};

// The wide layout's upcoming events: a header row over one list of painted
// rows, each with its own RSVP answers.
class UpcomingEventsTable : public QWidget {
 public:
  UpcomingEventsTable(const std::vector<ScheduleRow>& rows, AnswerEvent onAnswer, OpenEvent onOpen, core::DateTime now,
                      QWidget* parent = nullptr);

  core::ui::PavListView* list() const { return m_list; }
  core::ui::SortableHeaderRow* header() const { return m_header; }
  // Answers the row as a tap on that answer would.
  void answerRow(int row, RsvpStatus answer);
  // New rows in place: the list keeps its scroll, current row and focus,
  // and a row whose answer changed eases its pill from the old answer's
  // colour to the new one's.
  void setRows(const std::vector<ScheduleRow>& rows, core::DateTime now);
  // The easing of the event's pill since its answer last changed; null
  // before any change.
  const core::ui::EasedLevel* answerFade(const QString& eventId) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::optional<RsvpPart> answerUnder(const QPoint& position, QModelIndex* index) const;
  // Left and Right step through the current row's answers, Space gives the
  // one stepped on; true when the key was the answers'.
  bool answerKey(const QKeyEvent& key);
  QColor pillFill(const ScheduleRow& row, const QColor& answerColour) const;

  struct AnswerFade {
    QColor from;
    core::ui::EasedLevel* level;
  };

  AnswerEvent m_onAnswer;
  core::ui::SortableHeaderRow* m_header;
  core::ui::PavListView* m_list;
  UpcomingTableRowDelegate* m_delegate;
  std::optional<std::pair<int, RsvpStatus>> m_pressed;
  std::map<QString, AnswerFade> m_fades;  // by event id
};

}  // namespace qv::schedule
