/*
 * Shows one team's schedule as a page that follows its providers. render() gathers what they hold
 * into m_data, and fill() pushes that into the title bar, the floating add button and the body.
 * The body exists once the season scope has called contentFor() with a season id; until then
 * fill() and the actions that need a season return without doing anything. A change of view sets a
 * member and calls refillSoon(), which queues one fill(). Crossing the wide limit rebuilds the
 * scope, while new rows are offered to update() before body() builds a new widget.
 */
#include "features/schedule/views/schedule/schedule_screen.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/chat/state/message_providers.h"
#include "features/chat/state/seen_ids.h"
#include "features/schedule/state/event_providers.h"
#include "features/schedule/state/rsvp_controller.h"
#include "features/schedule/state/rsvp_reminder.h"
#include "features/schedule/views/common/answer_failures.h"
#include "features/schedule/views/common/month_grid.h"
#include "features/schedule/views/schedule/month_views.h"
#include "features/schedule/views/schedule/next_event_attendance_panel.h"
#include "features/schedule/views/schedule/schedule_lists.h"
#include "features/schedule/views/schedule/wide_schedule_body.h"
#include "features/teams/models/team_paths.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_repository_providers.h"
#include "features/teams/views/common/team_title_bar.h"
#include "features/teams/views/routing/page_router.h"
#include "features/teams/views/seasons/current_season_scope.h"
#include "platform/router/router.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
namespace async = platform::async;
namespace state = platform::state;

using Rows = std::vector<ScheduleRow>;

constexpr int kAddMargin = 20;
// The pinned messages handed to the wide panel are cut to this many: of seven, the first five
// stay.
constexpr int kMaxPinned = 5;

// Takes the value out of an async result, or `none` while there is no value, so render() can build
// its rows before the slower providers have answered.
template <class T>
T valueOr(const state::AsyncValue<T>& value, T none) {
  return value.value() ? *value.value() : none;
}

bool knownAndNotEmpty(const state::AsyncValue<Rows>& rows) { return rows.value() && !rows.value()->empty(); }

// The key is also the name by which the tests find the button, so renaming one means changing
// both.
ui::PavButton* barButton(const QString& label, const char* icon, const char* key, std::function<void()> action) {
  return new ui::PavButton(label, std::move(action),
                           {.key = QString::fromLatin1(key),
                            .icon = QString::fromLatin1(icon),
                            .tier = ui::PavPillTier::outlined,
                            .height = 36});
}

}  // namespace

// A list that is still loading or has failed without a value counts as having no events, so the
// bar offers no actions for it. Upcoming known as empty with one past row gives true; both still
// loading gives false.
bool ScheduleScreenData::hasEvents() const {
  if (upcoming.value()) return !upcoming.value()->empty() || knownAndNotEmpty(past);
  return knownAndNotEmpty(past);
}

// Leaves the layout empty: the scope is built by the first render(), which has the data it needs.
// The zero margins let it reach the edges of the page.
ScheduleScreen::ScheduleScreen(QString teamId, QWidget* parent) : ConsumerWidget(parent), m_teamId(std::move(teamId)) {
  setObjectName(QStringLiteral("schedule_screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void ScheduleScreen::render() {
  const auto team = watch(teams::teamProvider(m_teamId));
  const auto members = watch(teams::teamMembersProvider(m_teamId));
  const auto roster = watch(teams::currentRosterProvider(m_teamId));
  const auto nextRsvps = watch(nextEventRsvpsProvider(m_teamId));
  const auto pinned = watch(chat::pinnedMessagesProvider(m_teamId));
  m_data.uid = watch(accounts::currentUidProvider);
  m_data.staff = watch(teams::amTeamStaffProvider(m_teamId));
  m_data.manager = watch(teams::amManagerProvider(m_teamId));
  m_data.teamName = team.value() ? std::optional(team.value()->name) : std::nullopt;
  m_data.upcoming = watch(scheduleRowsProvider(m_teamId));
  m_data.past = watch(pastScheduleRowsProvider(m_teamId));
  m_data.reminding = watch(rsvpReminderProvider).isLoading();
  // The clock is read, not watched: `now` moves on when one of the watched providers brings a new
  // render.
  m_data.now = accounts::nowOn(*read(accounts::clockProvider));
  // A roster, member list or set of answers that is not there yet goes in as an empty list, so the
  // rows can be incomplete until a later render. Manager-only entries are skipped, which
  // othersUnanswered() relies on too.
  m_data.nextRosterRows = buildRosterRows(valueOr(roster, {}), valueOr(members, {}),
                                          {.rsvps = valueOr(nextRsvps, {}), .skipManagerOnly = true});
  m_data.pinned = valueOr(pinned, {});
  if (m_data.pinned.size() > size_t(kMaxPinned)) m_data.pinned.resize(kMaxPinned);
  // The month is invalid until the first render, which starts it at today. Later renders leave it
  // alone, so new data does not throw away the month and day the user picked.
  if (!m_displayedMonth.isValid()) {
    m_displayedMonth = firstOfMonth(m_data.now.localDate());
    m_selectedDay = m_data.now.localDate();
  }
  // The schedule flag of the team goes once the member has seen the tab.
  if (m_data.uid && m_data.uid != m_markedUid) {
    // Remembered before the call is queued, so a second render that comes before it runs does not
    // queue another. A different uid marks again.
    m_markedUid = m_data.uid;
    const teams::TeamRepository teamsRepository = read(teams::teamRepositoryProvider);
    const QString uid = *m_data.uid;
    const QString teamId = m_teamId;
    // Queued so that the write starts after render() has returned. The lambda holds copies of what
    // it needs, and Qt drops the call if this screen is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [teamsRepository, teamId, uid] {
          async::spawn(teamsRepository.markAreaRead(teamId, uid, QString::fromLatin1(teams::kScheduleArea)),
                       QStringLiteral("mark schedule read"));
        },
        Qt::QueuedConnection);
  }
  if (const Rows* upcoming = m_data.upcoming.value()) markShown(*upcoming);
  // Built once here and afterwards by resizeEvent(). On the renders that follow, the same scope
  // stays and fill() alone brings it up to date.
  if (!m_scope) buildScope();
  fill();
}

// Marks the first upcoming event as seen, once for as long as it stays first. With e1 in front, a
// second render returns early; when e1 has passed and e2 leads, e2 is marked. An empty list or an
// event without an id leaves the remembered id as it was.
void ScheduleScreen::markShown(const Rows& upcoming) {
  const std::optional<QString> first = upcoming.empty() ? std::nullopt : upcoming.front().event.id;
  if (!first || first == m_seenFirstId) return;
  m_seenFirstId = first;
  QPointer<ScheduleScreen> self(this);
  const QString id = *first;
  // Runs after the render that asked for it, since marking changes a provider's state and render()
  // is still watching providers at this point.
  QMetaObject::invokeMethod(
      this,
      [self, id] {
        if (self)
          containerOf(self)
              .read(chat::seenIdsProvider(QStringLiteral("event"), self->m_teamId).notifier())
              ->markSeen(id);
      },
      Qt::QueuedConnection);
}

void ScheduleScreen::buildScope() {
  // The season is reset before the new scope is made, because contentFor() sets it again. In
  // between, a queued fill() finds no season and leaves the body of the discarded scope alone.
  core::ui::discardWidget(m_scope);
  m_seasonId.reset();
  m_scope =
      new teams::CurrentSeasonScope(m_teamId, m_wide, [this](const QString& seasonId) { return contentFor(seasonId); });
  layout()->addWidget(m_scope);
}

// Called by the scope when it has a season to show. It returns a widget without a parent, which
// the caller has to take in, holding an empty title slot and a body that is still loading.
QWidget* ScheduleScreen::contentFor(const QString& seasonId) {
  m_seasonId = seasonId;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("schedule_content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_titleSlot = new QWidget;
  auto* slot = new QVBoxLayout(m_titleSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_titleSlot);
  // Starts as loading on both sides; the rows arrive with setValues() in fill(). The builder calls
  // back into this screen, so it sees the view flags as they are when it runs.
  m_body = new ui::AsyncValuePairView<Rows, Rows>(
      state::AsyncValue<Rows>::loading(), state::AsyncValue<Rows>::loading(),
      [this](const Rows& upcoming, const Rows& past) { return body(upcoming, past); });
  m_body->setObjectName(QStringLiteral("schedule_body"));
  // The agenda, the month's day and the wide table take new answers in
  // place, so their answer buttons keep focus and ease to the new answer
  // and the lists keep their scroll; anything else is built anew.
  m_body->setPartialUpdater(
      [this](QWidget* content, const Rows& upcoming, const Rows& past) { return update(content, upcoming, past); });
  column->addWidget(m_body, 1);
  // The content has not been handed back to the scope yet, so filling it waits for the next turn
  // of the event loop.
  refillSoon();
  return content;
}

// Several requests in one turn end in a single fill(). Queueing also matters for the title bar's
// buttons: a direct fill() would clear the bar while the pressed button is still running its
// action.
void ScheduleScreen::refillSoon() {
  if (m_refillQueued) return;
  m_refillQueued = true;
  QPointer<ScheduleScreen> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self) return;
        // Cleared before fill(), so a request made while filling queues another round and is not
        // lost.
        self->m_refillQueued = false;
        self->fill();
      },
      Qt::QueuedConnection);
}

void ScheduleScreen::fill() {
  if (!m_body || !m_seasonId) return;
  if (m_titleSlot) {
    QLayout* slot = m_titleSlot->layout();
    // The bar is built anew at each fill, as its actions depend on the events, the view and the
    // role. In the wide layout the slot stays empty.
    core::ui::clearLayout(slot);
    if (!m_wide) slot->addWidget(titleBar());
  }
  // Deleted later because this can run while events for the old button are still pending. The
  // pointer is cleared at once, so placeAddButton() does not move a button that is on its way out.
  if (m_add) m_add->deleteLater();
  m_add = nullptr;
  // Without events the empty card offers the first one itself, and in the wide layout the pane has
  // its own entry, so the floating button is for staff on a narrow page with events, outside the
  // past.
  if (!m_wide && m_data.hasEvents() && !m_showPast && m_data.staff) {
    // Its parent is the screen, not the layout, so it floats over the content and has to be shown
    // and placed by hand.
    m_add = new ui::PavAddButton(
        QStringLiteral("Event"), [this] { newEvent(); }, this);
    m_add->setObjectName(QStringLiteral("add_event_button"));
    m_add->show();
    placeAddButton();
  }
  // The past, the month and the list are views of their own: switching
  // between them keeps the focus but not the scroll of the one before.
  const QString shownView = m_showPast                                  ? QStringLiteral("past")
                            : (m_wide ? m_pane.monthView : m_monthView) ? QStringLiteral("month")
                                                                        : QStringLiteral("list");
  // Narrow and wide keep separate month flags, so the name is taken from the one in use. The
  // exchange compares with the previous name and stores the new one in the same step, and the body
  // has to be told before setValues() brings the content.
  if (shownView != std::exchange(m_shownView, shownView)) m_body->nextContentIsAnotherView();
  m_body->setValues(m_data.upcoming, m_data.past);
}

// Which actions appear follows the state: none without events, a way back while the past shows,
// and otherwise the past, the month or agenda toggle and, for staff, the import. Until the team's
// name is known the title reads "Schedule".
QWidget* ScheduleScreen::titleBar() {
  std::vector<QWidget*> actions;
  if (m_data.hasEvents()) {
    if (m_showPast) {
      actions.push_back(
          barButton(QStringLiteral("Upcoming"), "arrow_back", "show_upcoming", [this] { setShowPast(false); }));
    } else {
      actions.push_back(
          barButton(QStringLiteral("Past events"), "history", "show_past", [this] { setShowPast(true); }));
      actions.push_back(
          m_monthView
              ? barButton(QStringLiteral("Agenda"), "view_agenda", "toggle_month", [this] { setMonthView(false); })
              : barButton(QStringLiteral("Month"), "calendar_month", "toggle_month", [this] { setMonthView(true); }));
      if (m_data.staff)
        actions.push_back(
            barButton(QStringLiteral("Import games"), "upload", "import_games", [this] { importGames(); }));
    }
  }
  return new teams::TeamTitleBar(m_data.teamName.value_or(QStringLiteral("Schedule")), m_data.manager, actions);
}

// Runs when both lists have loaded. A season with nothing in it gets the same empty card at both
// widths, so the two builders below can count on at least one row between them.
QWidget* ScheduleScreen::body(const Rows& upcoming, const Rows& past) {
  if (upcoming.empty() && past.empty()) {
    return new EmptySchedule(
        m_data.staff, [this] { newEvent(); }, [this] { importGames(); });
  }
  return m_wide ? wideBody(upcoming, past) : narrowBody(upcoming, past);
}

QWidget* ScheduleScreen::narrowBody(const Rows& upcoming, const Rows& past) {
  const OpenEvent onOpen = [this](const TeamEvent& event) { open(event); };
  const AnswerEvent onAnswer = [this](const TeamEvent& event, RsvpStatus status) { answer(event, status); };
  if (m_showPast) return new PastEventsList(past, onOpen);
  // The past is not empty here, since body() has dealt with the case of two empty lists. This
  // comes before the month check, so a month without upcoming events shows the card as well.
  if (upcoming.empty()) {
    auto* card = new ui::EmptyStateCard(
        QStringLiteral("Nothing upcoming."), QStringLiteral("This season's past events are still here."),
        {.actions = {
             new ui::PavButton(QStringLiteral("See past events"), [this] { setShowPast(true); },
                               {.key = QStringLiteral("see_past_events"), .icon = QStringLiteral("history")})}});
    card->setObjectName(QStringLiteral("nothing_upcoming"));
    return card;
  }
  if (m_monthView) return new MonthView(monthOptions(upcoming));
  return new AgendaList(upcoming, onAnswer, onOpen, m_data.nextRosterRows, m_data.now);
}

// Returns true when the widget on show took the new rows, and false to have body() build another.
// The casts tell whether that widget still fits the view: after a switch from agenda to month it
// is an AgendaList, the cast to MonthView gives null, and the month is built.
bool ScheduleScreen::update(QWidget* content, const Rows& upcoming, const Rows& past) {
  if (upcoming.empty() && past.empty()) return false;
  if (m_wide) {
    auto* wide = dynamic_cast<WideScheduleBody*>(content);
    return wide && wide->update(paneOptions(upcoming, past), m_pane, panelOptions(upcoming));
  }
  // The past list and the "Nothing upcoming" card are not updated in place.
  if (m_showPast || upcoming.empty()) return false;
  if (m_monthView) {
    auto* month = dynamic_cast<MonthView*>(content);
    return month && month->update(monthOptions(upcoming));
  }
  auto* agenda = dynamic_cast<AgendaList*>(content);
  return agenda && agenda->update(upcoming, m_data.nextRosterRows, m_data.now);
}

MonthViewOptions ScheduleScreen::monthOptions(const Rows& upcoming) {
  return {.rows = upcoming,
          .month = m_displayedMonth,
          .selectedDay = m_selectedDay,
          .today = m_data.now.localDate(),
          .now = m_data.now,
          .onMonth =
              [this](QDate month) {
                // Paging moves the grid and leaves the selected day where it was, unlike onDay
                // below.
                m_displayedMonth = month;
                refillSoon();
              },
          .onDay =
              [this](QDate day) {
                m_selectedDay = day;
                // The grid follows the day: picking 1 July in a grid that shows June turns it to
                // July.
                m_displayedMonth = firstOfMonth(day);
                refillSoon();
              },
          .onAnswer = [this](const TeamEvent& event, RsvpStatus status) { answer(event, status); },
          .onOpen = [this](const TeamEvent& event) { open(event); },
          .wide = false};
}

// The entries for staff are empty functions for other members.
ScheduleListPaneOptions ScheduleScreen::paneOptions(const Rows& upcoming, const Rows& past) {
  return {
      .upcoming = upcoming,
      .past = past,
      .showPast = m_showPast,
      .onTogglePast = [this] { setShowPast(!m_showPast); },
      .onAnswer = [this](const TeamEvent& event, RsvpStatus status) { answer(event, status); },
      .onNewEvent = m_data.staff ? std::function<void()>([this] { newEvent(); }) : nullptr,
      .onImportGames = m_data.staff ? std::function<void()>([this] { importGames(); }) : nullptr,
      .onOpen = [this](const TeamEvent& event) { open(event); },
      .now = m_data.now,
  };
}

// The first upcoming row is taken as the next event, and without one there is no panel. onRemind
// stays empty unless the user is a manager and the event has an id.
std::optional<NextEventAttendancePanelOptions> ScheduleScreen::panelOptions(const Rows& upcoming) {
  if (upcoming.empty()) return std::nullopt;
  const ScheduleRow& first = upcoming.front();
  std::function<void()> onRemind;
  if (m_data.manager && first.event.id) onRemind = [this] { remind(); };
  const bool reminded = first.event.id && m_remindedEventIds.contains(*first.event.id);
  return NextEventAttendancePanelOptions{.event = first.event,
                                         .rosterRows = m_data.nextRosterRows,
                                         .tally = first.tally,
                                         .pinned = m_data.pinned,
                                         .onRemind = std::move(onRemind),
                                         .reminding = m_data.reminding,
                                         .remindable = othersUnanswered(first.tally, m_data.nextRosterRows),
                                         .reminded = reminded};
}

QWidget* ScheduleScreen::wideBody(const Rows& upcoming, const Rows& past) {
  // m_pane belongs to the screen, so the pane's own view choices outlive a body that is rebuilt.
  return new WideScheduleBody(
      paneOptions(upcoming, past), m_pane, [this] { refillSoon(); }, panelOptions(upcoming));
}

void ScheduleScreen::setShowPast(bool showPast) {
  m_showPast = showPast;
  refillSoon();
}

void ScheduleScreen::setMonthView(bool monthView) {
  m_monthView = monthView;
  refillSoon();
}

// The result is not awaited. A stored answer comes back through the watched rows and a new render;
// a failed one is told by the listener that showEvent() sets up.
void ScheduleScreen::answer(const TeamEvent& event, RsvpStatus status) {
  if (!m_seasonId) return;
  auto controller = read(rsvpProvider.notifier());
  async::spawn(controller->setRsvp(event, *m_seasonId, status, m_teamId), QStringLiteral("answer event"));
}

void ScheduleScreen::open(const TeamEvent& event) {
  if (!event.id || !m_seasonId) return;
  if (platform::router::Router* router = teams::pageRouter(this)) {
    router->pushNamed(QStringLiteral("event-detail"), {{QStringLiteral("teamId"), m_teamId},
                                                       {QStringLiteral("seasonId"), *m_seasonId},
                                                       {QStringLiteral("eventId"), *event.id}});
  }
}

// Checks its conditions again when pressed, because the list may have changed since the panel was
// built.
void ScheduleScreen::remind() {
  const Rows* upcoming = m_data.upcoming.value();
  if (!m_wide || !m_seasonId || !upcoming || upcoming->empty() || !upcoming->front().event.id) return;
  auto controller = read(rsvpReminderProvider.notifier());
  // Kept because another event may be first by the time the outcome arrives; reminderChanged()
  // credits this one.
  m_remindingEventId = *upcoming->front().event.id;
  async::spawn(controller->remindEvent(*upcoming->front().event.id, *m_seasonId, m_teamId),
               QStringLiteral("rsvp reminder"));
}

void ScheduleScreen::newEvent() {
  if (!m_seasonId) return;
  // The route's path has no season in it, so the season id goes along as the extra.
  if (platform::router::Router* router = teams::pageRouter(this))
    router->pushNamed(QStringLiteral("create-event"), {{QStringLiteral("teamId"), m_teamId}}, {}, *m_seasonId);
}

void ScheduleScreen::importGames() {
  if (!m_seasonId) return;
  if (platform::router::Router* router = teams::pageRouter(this))
    router->pushNamed(QStringLiteral("import-games"), {{QStringLiteral("teamId"), m_teamId}}, {}, *m_seasonId);
}

void ScheduleScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A page can be shown many times. The listeners are set up on the first showing and kept, so one
  // failure is not reported twice.
  if (m_answers.active()) return;
  // The outcomes reach the user only while this page is the one on top.
  state::Container& container = containerOf(this);
  m_answers = reportAnswerFailures(this);
  m_reminder = container.listen(rsvpReminderProvider, [this](const auto*, const auto& next) { reminderChanged(next); });
}

// Handles the outcome of remind(). Loading states are passed over, as is whatever arrives while
// the page is hidden.
void ScheduleScreen::reminderChanged(const state::AsyncValue<std::optional<int>>& value) {
  if (value.isLoading() || !isVisible()) return;
  state::Container& container = containerOf(this);
  if (const state::AsyncError* error = value.error()) {
    core::reportError(container, this, error->exception, error->stackTrace, QStringLiteral("Couldn't send reminders"));
    return;
  }
  const std::optional<int>* count = value.value();
  // Tests whether there is a count, not whether it is zero: a reminder that reached 0 players
  // still goes on to the message below.
  if (!count || !*count) return;
  if (m_remindingEventId) {
    // Taking the id out in the same step credits one event for each reminder sent.
    m_remindedEventIds.insert(*std::exchange(m_remindingEventId, std::nullopt));
    refillSoon();
  }
  core::showSnackbar(container, this, {.text = rsvpReminderMessage(**count), .type = core::SnackBarType::success});
}

// Takes the user's own missing answer off the tally. With 3 unanswered and the user among them the
// result is 2; a user who has answered, or who is not in the rows because of a manager-only entry,
// leaves it at 3.
int ScheduleScreen::othersUnanswered(const RsvpTally& tally, const std::vector<RosterRow>& rows) const {
  const bool mineUnanswered = std::any_of(rows.begin(), rows.end(), [this](const RosterRow& row) {
    return row.member.uid == m_data.uid && row.availability == core::ui::Availability::noReply;
  });
  return tally.noReplyCount - (mineUnanswered ? 1 : 0);
}

// The add button moves with each new size, but the scope is rebuilt on a change of layout alone:
// 1100 to 900 keeps it, 1100 to 600 does not. Before the first render there is no scope, and
// render() then builds it with the width known by that time.
void ScheduleScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  placeAddButton();
  const bool wide = event->size().width() >= core::kWideLayoutMinWidth;
  if (wide == m_wide) return;
  m_wide = wide;
  // Entering the wide layout starts from a fresh pane, so a month opened in an earlier wide layout
  // is not kept.
  if (wide) m_pane = {};
  if (m_scope) buildScope();
}

void ScheduleScreen::placeAddButton() {
  if (!m_add) return;
  const QSize size = m_add->sizeHint();
  // Sits 20 pixels from the right and bottom edges: on a page of 600 by 800 a button of 120 by 48
  // starts at 460, 732. Raising it keeps it above the scope, which fills the same area.
  m_add->setGeometry(width() - size.width() - kAddMargin, height() - size.height() - kAddMargin, size.width(),
                     size.height());
  m_add->raise();
}

// Builds a new screen for the route's team; the page owns it.
platform::router::PageBuilder schedulePage() {
  return [](const platform::router::RouteState& route) {
    return platform::router::Page{.widget =
                                      std::make_unique<ScheduleScreen>(route.pathParameter(QStringLiteral("teamId")))};
  };
}

}  // namespace qv::schedule
