/*
 * Collects two teams, a start time and an optional location, then hands them to the controller
 * that creates the game. The picker callbacks run coroutines that end in chooseTeam() or
 * chooseStart(), and render() brings in the current season and the team list. These paths all end
 * in refresh(), which writes the member state back into the widgets and decides whether the button
 * is enabled. submit() only starts the work; its progress and outcome come back through the
 * listener that showEvent() sets up, in stateChanged().
 */
#include "features/leagues/views/schedule/league_game_create_screen.h"

#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/formatting/date_format.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/date_time_dialogs.h"
#include "core/ui/fields/field_pair.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/leagues/state/league_game_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/schedule/league_team_picker_sheet.h"
#include "features/teams/models/team.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

// Both limits count days, so a leap day inside the window shifts that end by one calendar day.
constexpr int kDaysBack = 365;
constexpr int kDaysAhead = 730;

QString startText(const core::DateTime& start) {
  return core::formatWeekdayMonthDay(start) + QStringLiteral(" · ") + core::formatTimeOfDay(start);
}

// A day from a year back to two years ahead, then its time; none when either
// is dismissed or the screen went meanwhile.
async::Task<std::optional<core::DateTime>> pickGameDateTime(QWidget* owner, std::optional<core::DateTime> current,
                                                            core::DateTime now) {
  // The dialogs suspend this coroutine, and the owner can be destroyed meanwhile. The QPointer
  // turns null then, which the checks after each wait rely on.
  QPointer<QWidget> screen(owner);
  // With no earlier choice both dialogs open on the present moment; otherwise they open on the
  // start picked before, so changing only the time means confirming the same day.
  const core::DateTime initial = current ? *current : now;
  async::Task<std::optional<QDate>> askingDate =
      ui::pickDate(owner, QStringLiteral("Game day"), initial.toLocal().date(),
                   now.addDays(-kDaysBack).toLocal().date(), now.addDays(kDaysAhead).toLocal().date());
  const std::optional<QDate> date = co_await std::move(askingDate);
  if (!date || !screen) co_return std::nullopt;
  async::Task<std::optional<QTime>> askingTime =
      ui::pickTime(screen, QStringLiteral("Start time"), initial.toLocal().time());
  const std::optional<QTime> time = co_await std::move(askingTime);
  if (!time || !screen) co_return std::nullopt;
  // Only hour and minute are taken over, so seconds are zero: an initial time of 19:30:45
  // confirmed unchanged gives 19:30:00. Day and time are read as local time.
  co_return core::DateTime::fromQDateTime(QDateTime(*date, QTime(time->hour(), time->minute()), Qt::LocalTime));
}

}  // namespace

LeagueGameCreateScreen::LeagueGameCreateScreen(QString orgId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("league_game_create_screen"));
  const QString pickTeamText = QStringLiteral("Pick a team");
  m_home = new ui::PavPickerField(
      QStringLiteral("Home"), {}, [this] { pickTeam(true); }, pickTeamText);
  m_home->setObjectName(QStringLiteral("league_game_home"));
  m_away = new ui::PavPickerField(
      QStringLiteral("Away"), {}, [this] { pickTeam(false); }, pickTeamText);
  m_away->setObjectName(QStringLiteral("league_game_away"));
  m_start = new ui::PavPickerField(
      QStringLiteral("Date & time"), {}, [this] { pickStart(); }, QStringLiteral("Pick a date and time"));
  m_start->setObjectName(QStringLiteral("league_game_start"));
  m_location = new ui::PavTextField(QStringLiteral("Location"), {.key = QStringLiteral("league_game_location"),
                                                                 .hint = QStringLiteral("Lakeside Rink · Rink A"),
                                                                 .capitalization = ui::PavCapitalization::words});
  m_sameTeam = leagueText(QStringLiteral("A team can't play itself - pick two different teams."),
                          {.size = 13, .weight = 600, .color = dangerColor, .maxLines = 0});
  m_sameTeam->setObjectName(QStringLiteral("league_game_same_team"));
  m_sameTeam->hide();
  // The team pair and its warning share one block, so the form treats them as a single field and
  // the warning sits right under the pickers.
  auto* teamsBlock = new QWidget;
  auto* teamsColumn = new QVBoxLayout(teamsBlock);
  teamsColumn->setContentsMargins(0, 0, 0, 0);
  teamsColumn->setSpacing(8);
  teamsColumn->addWidget(new ui::FieldPair(m_home, m_away, 220));
  teamsColumn->addWidget(m_sameTeam);
  auto* note = leagueText(QStringLiteral("Posts to both teams' own schedules - each team's local schedule stays "
                                         "intact, this just keeps the two entries in sync."),
                          {.size = 13, .color = mutedColor, .maxLines = 0});
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("LEAGUE SCHEDULE"),
                                  .fields = {teamsBlock, m_start, m_location, note},
                                  .submitLabel = QStringLiteral("Schedule game"),
                                  .busyLabel = QStringLiteral("Scheduling"),
                                  .onSubmit = [this] { submit(); },
                                  .heading = QStringLiteral("Schedule game"),
                                  .onClose = [this] { popLeaguePage(this); },
                                  .submitKey = QStringLiteral("league_game_submit")},
                                 this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
}

// Both the button's state and the gate in submit() come from here. The ids are tested before they
// are dereferenced for the comparison. The location is not part of the check, so a game can be
// scheduled without one.
bool LeagueGameCreateScreen::canSubmit() const {
  return !m_running && m_seasonId && m_homeId && m_awayId && *m_homeId != *m_awayId && m_startTime;
}

void LeagueGameCreateScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A widget can be shown more than once; the subscription is made on the first showing only, so
  // each state change is handled once.
  if (m_controller) return;
  // Listened while the screen lives, which also keeps the controller.
  m_controller =
      container().listen(createLeagueGameProvider, [this](const auto*, const auto& next) { stateChanged(next); });
}

void LeagueGameCreateScreen::render() {
  // Emptied before the watch, so the list holds no teams while none are loaded. The chosen ids
  // live in their own members and are untouched by this.
  m_teams.clear();
  if (const auto teams = watch(orgTeamsProvider(m_orgId)); teams.value()) {
    for (const teams::Team& team : *teams.value()) {
      // A team without an id is left out, since the id is what a choice stores.
      if (team.id) m_teams.emplace_back(*team.id, team.name);
    }
  }
  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  // Three things can be absent: the loaded value, a current season in it, and that season's id.
  // Each leaves m_seasonId empty, which keeps canSubmit() false.
  m_seasonId = season.value() && *season.value() ? (*season.value())->id : std::nullopt;
  refresh();
}

void LeagueGameCreateScreen::refresh() {
  // Names are looked up anew on each refresh, so a renamed team shows its new name. An unset id,
  // or one that m_teams lacks, gives an empty string.
  const auto nameOf = [this](const std::optional<QString>& id) {
    for (const auto& [teamId, name] : m_teams) {
      if (teamId == id) return name;
    }
    return QString();
  };
  m_home->setValue(nameOf(m_homeId));
  m_away->setValue(nameOf(m_awayId));
  m_start->setValue(m_startTime ? startText(*m_startTime) : QString());
  m_sameTeam->setVisible(m_homeId && m_awayId && *m_homeId == *m_awayId);
  m_sheet->setBusy(m_running);
  m_sheet->setSubmitEnabled(canSubmit());
}

// The same team on both sides is stored, not refused. With A as home, choosing A as away shows the
// warning and disables the button; changing either side to B clears both.
void LeagueGameCreateScreen::chooseTeam(bool home, const QString& teamId) {
  (home ? m_homeId : m_awayId) = teamId;
  refresh();
}

void LeagueGameCreateScreen::chooseStart(const core::DateTime& start) {
  m_startTime = start;
  refresh();
}

void LeagueGameCreateScreen::pickTeam(bool home) {
  QPointer<LeagueGameCreateScreen> self(this);
  // The lambda captures nothing on purpose: the lambda object is gone once this statement ends,
  // while its coroutine may still wait for the sheet. Parameters are kept in the coroutine itself,
  // so everything it needs is passed that way, including a copy of the teams that a later render()
  // can't change.
  async::spawn(
      [](QPointer<LeagueGameCreateScreen> screen, bool home,
         std::vector<std::pair<QString, QString>> teams) -> async::Task<> {
        async::Task<std::optional<QString>> picking =
            pickLeagueTeam(screen, home ? QStringLiteral("Home team") : QStringLiteral("Away team"), std::move(teams));
        const std::optional<QString> picked = co_await std::move(picking);
        if (picked && screen) screen->chooseTeam(home, *picked);
      }(self, home, m_teams),
      QStringLiteral("pick league team"));
}

void LeagueGameCreateScreen::pickStart() {
  QPointer<LeagueGameCreateScreen> self(this);
  // Read at the tap, so the allowed days and the default start are counted from the moment the
  // picker opens.
  const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));
  async::spawn(
      [](QPointer<LeagueGameCreateScreen> screen, std::optional<core::DateTime> current,
         core::DateTime now) -> async::Task<> {
        async::Task<std::optional<core::DateTime>> picking = pickGameDateTime(screen, current, now);
        const std::optional<core::DateTime> picked = co_await std::move(picking);
        // A dismissed dialog gives no value and leaves the earlier start in place.
        if (picked && screen) screen->chooseStart(*picked);
      }(self, m_startTime, now),
      QStringLiteral("pick game start"));
}

void LeagueGameCreateScreen::submit() {
  // Besides ignoring a submit while one is running, this guarantees that the four optionals
  // dereferenced below are set.
  if (!canSubmit()) return;
  auto controller = container().read(createLeagueGameProvider.notifier());
  async::spawn(controller->createGame(m_orgId, *m_seasonId, *m_homeId, *m_awayId, *m_startTime, m_location->text()),
               QStringLiteral("schedule league game"));
}

// Loading sets m_running, which locks the form through refresh(); any later state that isn't
// loading unlocks it.
void LeagueGameCreateScreen::stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state) {
  core::showErrorToUser(state, this, container());
  m_running = state.isLoading();
  refresh();
  // The page closes only on a finished state that carries an id. A finished state whose value is
  // empty leaves the screen open.
  if (state.isLoading() || !state.value() || !*state.value()) return;
  popLeaguePage(this);
}

}  // namespace qv::leagues
