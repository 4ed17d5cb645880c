#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QScrollArea;

#include "core/ui/base/ink_pressable.h"
#include "core/ui/layout/theme_aware.h"
#include "core/ui/layout/themed_text.h"
#include "features/schedule/state/schedule_rows.h"
#include "features/schedule/views/schedule/schedule_lists.h"

namespace qv::schedule {

class RsvpControl;

using PickDay = std::function<void(QDate)>;

// The upcoming rows whose events start in the month, and on the day.
std::vector<ScheduleRow> rowsInMonth(const std::vector<ScheduleRow>& rows, QDate month);
std::vector<ScheduleRow> rowsOnDay(const std::vector<ScheduleRow>& rows, QDate day);
// The events of the rows by their start's calendar date, in the rows' order.
std::map<QDate, std::vector<TeamEvent>> eventsByDay(const std::vector<ScheduleRow>& rows);

// "March", then "2026 · 3 EVENTS", and the previous and next month buttons.
class MonthHeader : public QWidget {
 public:
  MonthHeader(QDate month, int eventCount, PickDay onMonth, bool wide, QWidget* parent = nullptr);
};

// A narrow grid's day: the day of the month and a dot for each of its
// first three events; filled in the accent when selected.
class CompactDayCell : public core::ui::InkPressable {
 public:
  CompactDayCell(QDate day, bool inMonth, bool selected, std::vector<TeamEvent> events, std::function<void()> tap,
                 QWidget* parent = nullptr);

  int dotCount() const { return int(std::min<size_t>(m_events.size(), 3)); }
  bool isInMonth() const { return m_inMonth; }
  QDate day() const { return m_day; }
  QSize sizeHint() const override { return {44, 44}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return std::max(44, width); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QDate m_day;
  bool m_inMonth;
  bool m_selected;
  std::vector<TeamEvent> m_events;
};

// A wide grid's day: its number in a circle (filled for today), the first
// three events as chips and "+2 more" for the rest.
class LargeDayCell : public core::ui::InkPressable {
 public:
  LargeDayCell(QDate day, bool inMonth, bool today, bool selected, std::vector<TeamEvent> events, int shown,
               std::function<void()> tap, QWidget* parent = nullptr);

  int chipCount() const { return m_chips; }
  // "+2 more", or empty when every event has its chip.
  QString moreText() const { return m_more; }
  QDate day() const { return m_day; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QDate m_day;
  bool m_inMonth;
  bool m_today;
  bool m_selected;
  int m_chips = 0;
  QString m_more;
};

// One event in a wide day cell: "7:30 PM Rovers", in the type's colour on
// its tint.
class MonthEventChip : public core::ui::ThemeAware<QWidget> {
 public:
  explicit MonthEventChip(TeamEvent event, QWidget* parent = nullptr);

  QString text() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  // Whether two lines at the chip's width cut the text (its tooltip then shows it whole).
  bool elided() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TeamEvent m_event;
};

struct MonthGridInput {
  QDate month;
  QDate selected;
  QDate today;
  std::map<QDate, std::vector<TeamEvent>> events;
  PickDay onDay;
};

// The weeks of the month, Monday first, the adjacent months' days greyed.
class CompactMonthGrid : public QWidget {
 public:
  explicit CompactMonthGrid(MonthGridInput input, QWidget* parent = nullptr);
  const std::vector<CompactDayCell*>& cells() const { return m_cells; }

 private:
  std::vector<CompactDayCell*> m_cells;
};

class LargeMonthGrid : public core::ui::ThemeAware<QWidget> {
 public:
  explicit LargeMonthGrid(MonthGridInput input, QWidget* parent = nullptr);
  const std::vector<LargeDayCell*>& cells() const { return m_cells; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<LargeDayCell*> m_cells;
  QWidget* m_weeks;
  int m_weekCount;
};

// One event of the selected day: the time beside a card with the title
// and figures, the member's answers under it.
class DayEventRow : public QWidget {
 public:
  // `closed`: the event has started, so it takes no answer.
  DayEventRow(const ScheduleRow& row, std::function<void(RsvpStatus)> onAnswer, OpenEvent onOpen, bool compact,
              bool closed, QWidget* parent = nullptr);
  RsvpControl* rsvpControl() const { return m_rsvp; }
  // The same event's new figures and answer, in place.
  void setRow(const ScheduleRow& row);

 private:
  core::ui::ThemedText* m_meta;
  RsvpControl* m_rsvp;
};

// The selected day under its header, "Nothing scheduled." without events.
class DayEventList : public QWidget {
 public:
  DayEventList(QDate day, const std::vector<ScheduleRow>& rows, AnswerEvent onAnswer, OpenEvent onOpen, bool compact,
               core::DateTime now, QWidget* parent = nullptr);

  // New rows of the same day's same events, each still open or closed as
  // before: the rows take them in place (their answer buttons keep focus
  // and hover). False, changing nothing, otherwise.
  bool update(QDate day, const std::vector<ScheduleRow>& rows, core::DateTime now);
  const std::vector<DayEventRow*>& rows() const { return m_rows; }

 private:
  QDate m_day;
  std::vector<TeamEvent> m_events;
  std::vector<bool> m_closed;
  std::vector<DayEventRow*> m_rows;
};

struct MonthViewOptions {
  std::vector<ScheduleRow> rows;  // upcoming only
  QDate month;
  QDate selectedDay;
  QDate today;
  core::DateTime now;  // events started before it take no answer
  PickDay onMonth;
  PickDay onDay;
  AnswerEvent onAnswer;
  OpenEvent onOpen;
  bool wide = false;
};

// The month form of the schedule; the screen keeps the month and the day.
class MonthView : public QWidget {
 public:
  explicit MonthView(MonthViewOptions options, QWidget* parent = nullptr);

  // New rows while the month, the day and the grid's events stay: the
  // day's list takes them in place. False, changing nothing, otherwise.
  bool update(const MonthViewOptions& options);

  CompactMonthGrid* compactGrid() const { return m_compact; }
  LargeMonthGrid* largeGrid() const { return m_large; }
  DayEventList* dayList() const { return m_day; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrangeWide();

  QDate m_month;
  QDate m_selectedDay;
  QDate m_today;
  bool m_wide;
  std::map<QDate, std::vector<TeamEvent>> m_events;
  CompactMonthGrid* m_compact = nullptr;
  LargeMonthGrid* m_large = nullptr;
  DayEventList* m_day = nullptr;
  QScrollArea* m_gridArea = nullptr;
  QScrollArea* m_dayArea = nullptr;
  std::optional<bool> m_dayBeside;
};

}  // namespace qv::schedule
