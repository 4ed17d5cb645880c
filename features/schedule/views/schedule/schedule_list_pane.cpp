/*
 * Lays out a page header with its actions over one of four bodies: the past list, the month, the
 * empty schedule or the upcoming table. The view state belongs to the caller: the pane holds a
 * pointer to it, writes the user's choices into it and then calls the changed callback. What the
 * pane was built with is remembered, so that update can tell whether new options still fit the
 * widgets. If they do, rows and eyebrow are renewed in place; if not, update returns false and the
 * caller has to build another pane.
 */
#include "features/schedule/views/schedule/schedule_list_pane.h"

#include <QLocale>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_page_header.h"
#include "features/schedule/views/common/month_grid.h"
#include "features/schedule/views/common/schedule_texts.h"
#include "features/schedule/views/schedule/month_views.h"
#include "features/schedule/views/schedule/schedule_lists.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;

// Takes the front row as the next event, so the rows must come soonest first. With a first event
// in May the result is May even while now is in March; with no rows it is the current month.
QDate firstMonthOf(const std::vector<ScheduleRow>& upcoming, const core::DateTime& now) {
  return firstOfMonth(upcoming.empty() ? now.localDate() : upcoming.front().event.startTime.localDate());
}

}  // namespace

namespace {

// Only accented segments get a colour of their own, given as a function of the theme rather than a
// fixed value; the others pass nullopt.
std::vector<ui::EyebrowSegment> eyebrowOf(const ScheduleListPaneOptions& options) {
  std::vector<ui::EyebrowSegment> segments;
  for (const PaneEyebrowSegment& segment : paneEyebrow(options.upcoming, options.past, options.showPast, options.now)) {
    segments.push_back({segment.text, segment.accent ? std::optional<ui::ThemeColor>(
                                                           [](const core::AppTheme& theme) { return theme.pav.accent; })
                                                     : std::nullopt});
  }
  return segments;
}

}  // namespace

// Each segment brings its own separator, so the texts can be set side by side as they are. Three
// upcoming events in May 2025, two of them unanswered, give "MAY 2025", the count after " · ", and
// " · 2 unanswered" in accent. With none unanswered the last segment is left out.
std::vector<PaneEyebrowSegment> paneEyebrow(const std::vector<ScheduleRow>& upcoming,
                                            const std::vector<ScheduleRow>& past, bool showPast,
                                            const core::DateTime& now) {
  if (showPast) return {{QLatin1Char(' ') + eventCountText(int(past.size()))}};
  // A fixed locale keeps the month's name English whatever the system's language is.
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  std::vector<PaneEyebrowSegment> segments{
      {locale.toString(firstMonthOf(upcoming, now), QStringLiteral("MMMM yyyy")).toUpper()},
      {QStringLiteral(" · ") + eventCountText(int(upcoming.size()))}};
  if (const int unanswered = unansweredCount(upcoming); unanswered > 0)
    segments.push_back({QStringLiteral(" · %1 unanswered").arg(unanswered), true});
  return segments;
}

// The state is kept by pointer and must outlive the pane. The flags taken from the options and the
// state record which view and which actions were built, for update to compare with.
ScheduleListPane::ScheduleListPane(ScheduleListPaneOptions options, ScheduleListPaneState& state,
                                   std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent),
      m_state(&state),
      m_changed(std::move(onChanged)),
      m_showPast(options.showPast),
      m_monthShown(state.monthView),
      m_offersNew(bool(options.onNewEvent)),
      m_offersImport(bool(options.onImportGames)) {
  setObjectName(QStringLiteral("schedule_list_pane"));
  // Only what is still unset gets a default, so a month or day the user chose survives a new pane
  // on the same state. This must come before monthOptions, which dereferences displayedMonth.
  if (!state.displayedMonth) state.displayedMonth = firstMonthOf(options.upcoming, options.now);
  if (!state.selectedDay.isValid()) state.selectedDay = options.now.localDate();

  m_eyebrow = new ui::PavEyebrow(eyebrowOf(options));
  m_eyebrow->setObjectName(QStringLiteral("schedule_eyebrow"));

  std::vector<QWidget*> actions;
  actions.push_back(
      new ui::PavButton(options.showPast ? QStringLiteral("Upcoming") : QStringLiteral("Past"), options.onTogglePast,
                        {.key = QStringLiteral("toggle_past"),
                         .icon = options.showPast ? QStringLiteral("arrow_back") : QStringLiteral("history"),
                         .tier = ui::PavPillTier::outlined,
                         .height = 40}));
  // The handlers capture the state pointer and a copy of the callback, not the pane itself.
  ScheduleListPaneState* paneState = &state;
  const std::function<void()> changed = m_changed;
  if (!options.showPast) {
    auto* toggle = new ui::PavIconButton(
        state.monthView ? QStringLiteral("view_agenda") : QStringLiteral("calendar_month"),
        [paneState, changed] {
          // The state is flipped before the callback runs, so the caller already sees the new
          // view. It then differs from m_monthShown, and update refuses this pane.
          paneState->monthView = !paneState->monthView;
          changed();
        },
        {.size = 40, .tooltip = state.monthView ? QStringLiteral("Agenda") : QStringLiteral("Month")});
    toggle->setObjectName(QStringLiteral("toggle_month"));
    actions.push_back(toggle);
  }
  if (options.onImportGames)
    actions.push_back(new ui::PavButton(QStringLiteral("Import"), options.onImportGames,
                                        {.key = QStringLiteral("import_games"),
                                         .icon = QStringLiteral("upload"),
                                         .tier = ui::PavPillTier::outlined,
                                         .height = 40}));
  if (options.onNewEvent)
    actions.push_back(new ui::PavButton(QStringLiteral("New event"), options.onNewEvent,
                                        {.key = QStringLiteral("new_event"),
                                         .icon = QStringLiteral("add"),
                                         .tier = ui::PavPillTier::inverse,
                                         .height = 40}));
  auto* header = new ui::PavPageHeader(options.showPast ? QStringLiteral("Past events") : QStringLiteral("Schedule"),
                                       m_eyebrow, std::move(actions));
  header->setObjectName(QStringLiteral("schedule_header"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  // The order decides: the past list wins over a month view still switched on, and the month shows
  // even with no upcoming events. The empty schedule is reached only in table mode.
  if (options.showPast) {
    column->addWidget(new PastEventsList(options.past, options.onOpen), 1);
  } else if (state.monthView) {
    m_month = new MonthView(monthOptions(options));
    column->addWidget(m_month, 1);
  } else if (options.upcoming.empty()) {
    // Only past events: the table would be a bare header.
    column->addWidget(new EmptySchedule(bool(options.onNewEvent), options.onNewEvent, options.onImportGames), 1);
  } else {
    m_table = new UpcomingEventsTable(options.upcoming, options.onAnswer, options.onOpen, options.now);
    column->addWidget(m_table, 1);
  }
}

// Used both to build the month and to update it, so both get the same handlers. It reads the month
// and day from m_state, and displayedMonth must be set by then.
MonthViewOptions ScheduleListPane::monthOptions(const ScheduleListPaneOptions& options) const {
  ScheduleListPaneState* paneState = m_state;
  const std::function<void()> changed = m_changed;
  return {.rows = options.upcoming,
          .month = *m_state->displayedMonth,
          .selectedDay = m_state->selectedDay,
          .today = options.now.localDate(),
          .now = options.now,
          .onMonth =
              [paneState, changed](QDate month) {
                paneState->displayedMonth = month;
                changed();
              },
          .onDay =
              [paneState, changed](QDate day) {
                paneState->selectedDay = day;
                // The month follows the day, so picking 1 June from a grid that shows May turns
                // the page to June.
                paneState->displayedMonth = firstOfMonth(day);
                changed();
              },
          .onAnswer = options.onAnswer,
          .onOpen = options.onOpen,
          .wide = true};
}

// The handlers for a new event and for importing are compared only for being there, since that
// decides which buttons exist. A past list on either side is refused outright.
bool ScheduleListPane::update(const ScheduleListPaneOptions& options, const ScheduleListPaneState& state) {
  if (options.showPast || m_showPast || state.monthView != m_monthShown || bool(options.onNewEvent) != m_offersNew ||
      bool(options.onImportGames) != m_offersImport)
    return false;
  if (m_month) {
    // The month may refuse the new options. It is asked before the eyebrow is touched, so that a
    // refusal leaves the header as it was.
    if (!m_month->update(monthOptions(options))) return false;
  } else {
    // There is no table when the pane was built with an empty schedule, and a table whose last
    // event has gone must give way to the empty schedule. Both need a new pane.
    if (!m_table || options.upcoming.empty()) return false;
    m_table->setRows(options.upcoming, options.now);
  }
  m_eyebrow->setSegments(eyebrowOf(options));
  return true;
}

}  // namespace qv::schedule
