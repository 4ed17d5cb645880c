#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/schedule/state/schedule_rows.h"
#include "features/schedule/views/schedule/month_views.h"
#include "features/schedule/views/schedule/schedule_lists.h"

namespace qv::core::ui {
class PavEyebrow;
}

namespace qv::schedule {

// The wide list pane's own state: it starts afresh each time the screen
// turns wide.
struct ScheduleListPaneState {
  bool monthView = false;
  std::optional<QDate> displayedMonth;  // the first upcoming event's month once known
  QDate selectedDay;
};

struct ScheduleListPaneOptions {
  std::vector<ScheduleRow> upcoming;
  std::vector<ScheduleRow> past;
  bool showPast = false;
  std::function<void()> onTogglePast;
  AnswerEvent onAnswer;
  std::function<void()> onNewEvent;     // none: no "New event"
  std::function<void()> onImportGames;  // none: no "Import"
  OpenEvent onOpen;
  core::DateTime now;
};

// The eyebrow's segments: " 3 events" for past ones, else the month and
// year, the count and the user's unanswered ones (accent).
struct PaneEyebrowSegment {
  QString text;
  bool accent = false;
  bool operator==(const PaneEyebrowSegment&) const = default;
};
std::vector<PaneEyebrowSegment> paneEyebrow(const std::vector<ScheduleRow>& upcoming,
                                            const std::vector<ScheduleRow>& past, bool showPast,
                                            const core::DateTime& now);

// The wide schedule's list: a page header ("Schedule" or "Past events")
// with its actions over the table, the month or the past list.
class ScheduleListPane : public QWidget {
 public:
  ScheduleListPane(ScheduleListPaneOptions options, ScheduleListPaneState& state, std::function<void()> changed,
                   QWidget* parent = nullptr);

  // New rows while the pane shows the same view (the table, or the same
  // month and day) with the same actions: the eyebrow, the table or the
  // day's list take them in place. False, changing nothing, otherwise.
  bool update(const ScheduleListPaneOptions& options, const ScheduleListPaneState& state);

  UpcomingEventsTable* table() const { return m_table; }  // null unless the table shows
  MonthView* monthView() const { return m_month; }        // null unless the month shows

 private:
  MonthViewOptions monthOptions(const ScheduleListPaneOptions& options) const;

  ScheduleListPaneState* m_state;
  std::function<void()> m_changed;
  bool m_showPast;
  bool m_monthShown;
  bool m_offersNew;
  bool m_offersImport;
  core::ui::PavEyebrow* m_eyebrow;
  UpcomingEventsTable* m_table = nullptr;
  MonthView* m_month = nullptr;
};

}  // namespace qv::schedule
