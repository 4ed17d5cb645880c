#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/schedule/state/schedule_rows.h"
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
};

}  // namespace qv::schedule
