/*
 * Builds the create-event page, keeps the input in m_form and hands it to the create-event
 * controller. The field and pill callbacks write into m_form, and refresh() derives the submit
 * button, the busy state and the heads-up line from it and two flags. submit() only starts the
 * call; its outcome arrives through the subscription made in showEvent(), and stateChanged()
 * closes the page on success. The first render() fills in the default start, and later changes to
 * it come from the picker coroutines, which check that the screen still exists.
 */
#include "features/schedule/views/event/create_event_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/fields/field_pair.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/schedule/views/common/schedule_text.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::schedule {

namespace {

namespace ui = core::ui;
namespace async = platform::async;

// The order of the type pills. setType() matches m_typePills[i] with kTypes[i], so the pills have
// to be created from this array, in this order and without gaps.
const EventType kTypes[] = {EventType::practice, EventType::game, EventType::scrimmage, EventType::pickup};

QString typeIcon(EventType type) {
  switch (type) {
    case EventType::practice: return QStringLiteral("fitness_center");
    case EventType::game: return QStringLiteral("sports_soccer");
    case EventType::scrimmage: return QStringLiteral("shield");
    case EventType::pickup: return QStringLiteral("groups");
  }
  // Reached only by a value that none of the cases names; the pill then gets an empty icon name.
  return {};
}

// The row has no parent until the caller puts it into a layout, while the pills become children of
// the row as they are added. The stretch at the end takes the spare width, so the pills stay
// together on the left.
QWidget* pillRow(const std::vector<ui::PavChoicePill*>& pills) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  for (ui::PavChoicePill* pill : pills) layout->addWidget(pill);
  layout->addStretch(1);
  return row;
}

QWidget* section(const QString& title, QWidget* content) {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new ui::PavSectionHeader(title));
  column->addWidget(content);
  return block;
}

}  // namespace

QString rsvpSwitchExplanation(int players) {
  return players > 0 ? QStringLiteral("Notifies all %1 players").arg(players)
                     : QStringLiteral("Everyone on the roster can reply");
}

CreateEventScreen::CreateEventScreen(QString teamId, QString seasonId, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_seasonId(std::move(seasonId)) {
  setObjectName(QStringLiteral("create_event_screen"));
  for (EventType type : kTypes) {
    // The callback captures type by value, since the loop variable is long gone when the pill is
    // tapped.
    auto* pill = new ui::PavChoicePill(eventTypeLabel(type), type == m_form.type, [this, type] { setType(type); },
                                       {.icon = typeIcon(type)});
    pill->setObjectName(QStringLiteral("event_type_") + core::enumName(type));
    m_typePills.push_back(pill);
  }
  m_title = new ui::PavTextField(QStringLiteral("Opponent"), {.key = QStringLiteral("event_title_field"),
                                                              .hint = QStringLiteral("Riverside FC"),
                                                              .scale = ui::PavFieldScale::display,
                                                              .onChanged =
                                                                  [this](const QString& text) {
                                                                    m_form.title = text;
                                                                    // The title is the only text that decides whether
                                                                    // the form can be submitted, so only this field
                                                                    // refreshes the button; location and notes are just
                                                                    // stored.
                                                                    refresh();
                                                                  },
                                                              .autofocus = true,
                                                              .capitalization = ui::PavCapitalization::words});
  // Date and time start out blank and get their text from setStart(), which the first render()
  // calls.
  m_date = new ui::PavPickerField(QStringLiteral("Date"), {}, [this] { pickDate(); });
  m_date->setObjectName(QStringLiteral("event_date_field"));
  m_time = new ui::PavPickerField(QStringLiteral("Time"), {}, [this] { pickTime(); });
  m_time->setObjectName(QStringLiteral("event_time_field"));
  m_location = new ui::PavTextField(QStringLiteral("Location"),
                                    {.key = QStringLiteral("event_location_field"),
                                     .hint = QStringLiteral("Field 2"),
                                     .onChanged = [this](const QString& text) { m_form.location = text; },
                                     .capitalization = ui::PavCapitalization::words});
  m_sidePills = {new ui::PavChoicePill(QStringLiteral("Home"), false, [this] { toggleHomeAway(HomeAway::home); }),
                 new ui::PavChoicePill(QStringLiteral("Away"), false, [this] { toggleHomeAway(HomeAway::away); })};
  m_jerseyPills = {
      new ui::PavChoicePill(QStringLiteral("Light jerseys"), false, [this] { toggleJersey(JerseyShade::light); }),
      new ui::PavChoicePill(QStringLiteral("Dark jerseys"), false, [this] { toggleJersey(JerseyShade::dark); })};
  m_sidePills[0]->setObjectName(QStringLiteral("side_home"));
  m_sidePills[1]->setObjectName(QStringLiteral("side_away"));
  m_jerseyPills[0]->setObjectName(QStringLiteral("jersey_light"));
  m_jerseyPills[1]->setObjectName(QStringLiteral("jersey_dark"));
  m_sides = new QWidget;
  auto* sides = new QVBoxLayout(m_sides);
  sides->setContentsMargins(0, 0, 0, 0);
  sides->setSpacing(18);
  sides->addWidget(section(QStringLiteral("Home or away"), pillRow(m_sidePills)));
  sides->addWidget(section(QStringLiteral("Jersey to wear"), pillRow(m_jerseyPills)));
  m_notes =
      new ui::PavTextField(QStringLiteral("Notes"), {.key = QStringLiteral("event_notes_field"),
                                                     .hint = QStringLiteral("Arrive 20 minutes early"),
                                                     .onChanged = [this](const QString& text) { m_form.notes = text; },
                                                     .maxLines = 3,
                                                     .capitalization = ui::PavCapitalization::sentences});
  // The initial true has to match the default of m_askingForRsvps, because refresh() goes by the
  // flag and not by the row. Switching off brings up the heads-up line, switching on hides it
  // again.
  m_askRow = new ui::PavSwitchRow(QStringLiteral("Ask for RSVPs"), rsvpSwitchExplanation(0), true, [this](bool on) {
    m_askingForRsvps = on;
    m_askRow->setValue(on);
    refresh();
  });
  m_askRow->setObjectName(QStringLiteral("ask_for_rsvps"));
  m_headsUp = scheduleText(QStringLiteral("Heads up: RSVPs stay open on every event for now, so the team can still "
                                          "reply. Notifications are not wired up yet either way."),
                           "rsvp_heads_up", mutedBody, 0);
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("New event"),
                                  .fields = {pillRow(m_typePills), m_title, new ui::FieldPair(m_date, m_time, 140),
                                             m_location, m_sides, m_notes, m_askRow, m_headsUp},
                                  .submitLabel = QStringLiteral("Create event"),
                                  .onSubmit = [this] { submit(); },
                                  .onClose = [this] { close(); },
                                  .submitKey = QStringLiteral("create_event_button")},
                                 this);
  // Lets eventFilter() see the resizes of the sheet, after which the button state has to be set
  // again.
  m_sheet->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
  // Comes last because setType() reaches the type pills, the title and m_sides and, through
  // refresh(), m_headsUp and m_sheet, so all of them must exist by now. It also gives the initial
  // type its label, hint and side section.
  setType(m_form.type);
}

// isHidden() reports whether the line itself was hidden, so the answer also holds before the page
// is on screen, when isVisible() would be false either way.
bool CreateEventScreen::headsUpShown() const { return !m_headsUp->isHidden(); }

void CreateEventScreen::render() {
  const auto roster = watch(teams::currentRosterProvider(m_teamId));
  const auto members = watch(teams::teamMembersProvider(m_teamId));
  // The roster decides as soon as it has a value, even an empty one; until then the member count
  // stands in, and with neither the count is 0. With no roster yet and 14 members the row says
  // "Notifies all 14 players"; if the roster then arrives with 11, it says 11.
  const int players = roster.value() ? int(roster.value()->size()) : members.value() ? int(members.value()->size()) : 0;
  m_askRow->setTexts(QStringLiteral("Ask for RSVPs"), rsvpSwitchExplanation(players));
  // render() runs again when the roster or the members change. Without the flag, such a run would
  // replace a start the user has already picked with the default.
  if (!m_startSet) {
    m_startSet = true;
    setStart(defaultEventStart(now()));
  }
}

void CreateEventScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A page can be shown more than once, for instance after being hidden. The subscription from the
  // first time is kept, so each state reaches stateChanged() once.
  if (m_controller.active()) return;
  // Listened while the page is up, which also keeps the controller.
  m_controller =
      containerOf(this).listen(createEventProvider, [this](const auto*, const auto& next) { stateChanged(next); });
}

core::DateTime CreateEventScreen::now() const {
  return accounts::nowOn(*containerOf(this).read(accounts::clockProvider));
}

void CreateEventScreen::setType(EventType type) {
  m_form.type = type;
  for (size_t i = 0; i < m_typePills.size(); ++i) m_typePills[i]->setSelected(kTypes[i] == type);
  const bool game = type == EventType::game;
  m_title->setLabel(game ? QStringLiteral("Opponent") : QStringLiteral("What is it"));
  m_title->setHint(game ? QStringLiteral("Riverside FC") : QStringLiteral("Practice"));
  // Only the section is hidden; the side and jersey stay in m_form and their pills stay selected.
  // Going from game to practice and back shows the earlier choice again, and newEvent() leaves
  // both out for types without sides.
  m_sides->setVisible(takesSides(type));
  refresh();
}

// Both fields are rewritten from the one start, whichever picker changed it, so they cannot show a
// day and time that differ from what is submitted.
void CreateEventScreen::setStart(core::DateTime start) {
  m_form.start = start;
  m_date->setValue(core::formatWeekdayMonthDay(start));
  m_time->setValue(core::formatTimeOfDay(start));
}

void CreateEventScreen::toggleHomeAway(HomeAway side) {
  // An empty optional equals no side, so the first tap on Home sets it. A second tap on Home
  // clears it, and a tap on Away replaces it, which makes "not chosen" reachable again.
  m_form.homeAway = m_form.homeAway == side ? std::nullopt : std::optional(side);
  // Both pills are set from the form rather than from the tap, so at most one of them is selected.
  m_sidePills[0]->setSelected(m_form.homeAway == HomeAway::home);
  m_sidePills[1]->setSelected(m_form.homeAway == HomeAway::away);
}

// Works like toggleHomeAway(): light and then dark leaves only dark, while dark twice leaves no
// jersey and both pills unselected.
void CreateEventScreen::toggleJersey(JerseyShade shade) {
  m_form.jersey = m_form.jersey == shade ? std::nullopt : std::optional(shade);
  m_jerseyPills[0]->setSelected(m_form.jersey == JerseyShade::light);
  m_jerseyPills[1]->setSelected(m_form.jersey == JerseyShade::dark);
}

void CreateEventScreen::submit() {
  // While m_loading is set, another tap must not create the event a second time. The title is
  // checked here as well as for the button, because submit() is public and can be called without
  // it.
  if (m_loading || !m_form.canSubmit()) return;
  auto controller = containerOf(this).read(createEventProvider.notifier());
  // newEvent() makes its copy before the task starts, so typing on while the event is being stored
  // does not change what is sent.
  async::spawn(controller->createEvent(m_teamId, m_seasonId, m_form.newEvent()), QStringLiteral("create event"));
}

bool CreateEventScreen::eventFilter(QObject* watched, QEvent* event) {
  // Crossing the wide breakpoint rebuilds the sheet's button.
  if (watched == m_sheet && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
  return ConsumerWidget::eventFilter(watched, event);
}

void CreateEventScreen::pickDate() {
  QPointer<CreateEventScreen> screen(this);
  // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
  // the coroutine's frame, whereas captures live in the lambda object, which is gone once
  // pickDate() returns and the dialog is still open.
  const auto picking = [](QPointer<CreateEventScreen> screen, core::DateTime start,
                          core::DateTime now) -> async::Task<> {
    async::Task<std::optional<core::DateTime>> asking = pickEventDate(screen, start, now);
    const std::optional<core::DateTime> picked = co_await std::move(asking);
    // The page may have been closed while the dialog was open; the QPointer is null then and the
    // answer is dropped.
    if (picked && screen) screen->setStart(*picked);
  };
  // The start is passed as it stands when the dialog opens, and the answer keeps its time: from 3
  // May 18:00, picking 5 May gives 5 May 18:00.
  async::spawn(picking(screen, m_form.start, now()), QStringLiteral("pick event date"));
}

void CreateEventScreen::pickTime() {
  QPointer<CreateEventScreen> screen(this);
  // Built like the coroutine in pickDate() for the same reasons, but without now, as a time of day
  // has no range to work out.
  const auto picking = [](QPointer<CreateEventScreen> screen, core::DateTime start) -> async::Task<> {
    async::Task<std::optional<core::DateTime>> asking = pickEventTime(screen, start);
    const std::optional<core::DateTime> picked = co_await std::move(asking);
    if (picked && screen) screen->setStart(*picked);
  };
  async::spawn(picking(screen, m_form.start), QStringLiteral("pick event time"));
}

// Has to be called after a change to the title, m_loading or m_askingForRsvps; the widgets do not
// follow these by themselves.
void CreateEventScreen::refresh() {
  m_headsUp->setVisible(!m_askingForRsvps);
  m_sheet->setBusy(m_loading);
  m_sheet->setSubmitEnabled(m_form.canSubmit());
}

void CreateEventScreen::stateChanged(const platform::state::AsyncValue<platform::state::Empty>& state) {
  core::showErrorToUser(state, this, containerOf(this));
  // Read before m_loading is overwritten, because only the step from loading to a value means that
  // this form's event was stored. A value that arrives with no call running leaves the page open.
  const bool wasLoading = m_loading;
  m_loading = state.isLoading();
  // Also ends the busy state after a failed call, so the user finds the input still there and can
  // submit again.
  refresh();
  // Stored: back to where the form was opened from.
  if (wasLoading && !m_loading && state.hasValue()) close();
}

void CreateEventScreen::close() {
  platform::router::Router* router = teams::pageRouter(this);
  // Without a router around the page there is nothing to go back to, and closing does nothing.
  if (router) router->pop();
}

platform::router::PageBuilder createEventPage() {
  return [](const platform::router::RouteState& state) {
    // The opener has to pass the season id as a QString in extra: std::any_cast throws
    // std::bad_any_cast for another type or an empty value.
    return platform::router::Page{.widget =
                                      std::make_unique<CreateEventScreen>(state.pathParameter(QStringLiteral("teamId")),
                                                                          std::any_cast<QString>(state.extra))};
  };
}

}  // namespace qv::schedule
