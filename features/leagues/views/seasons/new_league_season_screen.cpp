/*
 * Builds the page that starts a league's next season from a name, an optional start day and week
 * count, and the teams that stay. The constructor lays out the fixed fields once; render fills in
 * the intro and the team rows from watched data, then calls refresh, which also runs on typing to
 * update the footer, date and button. start() hands the input to the startFlow coroutine, which
 * returns no result to the page. The outcome arrives through the subscription made in showEvent,
 * and stateChanged closes the page once a season has started.
 */
#include "features/leagues/views/seasons/new_league_season_screen.h"

#include <algorithm>
#include <memory>

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/fields/date_time_dialogs.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/leagues/models/season_rules.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_season_controllers.h"
#include "features/leagues/state/league_summary_providers.h"
#include "features/leagues/views/league_tick_box.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/views/fields/digits_only_formatter.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

constexpr int kNewSeasonMaxWidth = 760;

// The carried flag sets both the tick and the status text, and nothing here changes it: a tap only
// calls toggle, after which the list is built anew with the new value.
QWidget* carryForwardRow(const OrgTeamSummary& summary, bool carried, bool wide, std::function<void()> toggle) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 12, 0, 12);
  row->setSpacing(12);
  row->addWidget(new LeagueTickBox(carried));
  row->addWidget(leagueText(summary.team.name, {.size = 14, .weight = 600}), 1);
  // A summary that failed to load shows no count, so the failure isn't read as a team without
  // players.
  if (wide && !summary.loadFailed) {
    row->addWidget(leagueText(QString::number(summary.playerCount) +
                                  (summary.playerCount == 1 ? QStringLiteral(" player") : QStringLiteral(" players")),
                              {.size = 12.5, .color = mutedColor}));
  }
  const auto statusText = [](const QString& text, ui::ThemeColor color) {
    return leagueText(text, {.size = 10.5, .color = color, .mono = true});
  };
  const QString folding = QStringLiteral("FOLDING - WON'T RENEW");
  auto* status = statusText(carried ? QStringLiteral("CARRIES FORWARD") : folding,
                            carried ? ui::ThemeColor(accentColor) : ui::ThemeColor(mutedColor));
  if (wide) {
    // 150 wide, or as wide as the longer status where its letters need more,
    // so neither is cut short and the column lines up across rows.
    const std::unique_ptr<QWidget> longest(statusText(folding, ui::ThemeColor(mutedColor)));
    // The longer text is measured even for a row that shows the shorter one: a hint of 170 gives
    // 170 in both, a hint of 130 gives 150. The measured label has no parent, so the unique_ptr is
    // what deletes it.
    status->setFixedWidth(std::max(150, longest->sizeHint().width()));
  }
  row->addWidget(status, 0, Qt::AlignRight | Qt::AlignVCenter);
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("carry_forward_row"));
  box->setProperty("teamId", summary.team.id.value_or(QString()));
  auto* stack = new QVBoxLayout(box);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(new ui::PavHoverRow(content, std::move(toggle)));
  stack->addWidget(new ui::PavHairline);
  return box;
}

// Arguments come by value because the coroutine can still be suspended on the confirm sheet after
// start() has returned; references to the caller's temporaries would dangle by then.
async::Task<> startFlow(platform::state::FlowAnchor anchor, QString orgId, bool askFirst, int teamCount, QString name,
                        std::optional<QDate> startDate, QStringList teamIds, std::optional<int> weekCount) {
  const std::shared_ptr<StartLeagueSeasonController> controller =
      anchor.container().read(startSeasonProvider(orgId).notifier());
  // The provider stays listened to across the waits below, not just for the read above.
  anchor.keepListened(startSeasonProvider(orgId));
  if (askFirst) {
    async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), {.title = dropAllTitle(name),
                                                                     .body = dropAllBody(teamCount),
                                                                     .confirmLabel = QStringLiteral("Drop every team"),
                                                                     .tier = ui::PavConfirmTier::destructive,
                                                                     .eyebrow = QStringLiteral("EVERY TEAM LEAVES")});
    const bool confirmed = co_await std::move(asking);
    // The sheet may be answered after the page has gone, so the anchor is tested again before
    // anything starts. A refusal leaves the name, weeks, date and ticks as they were.
    if (!confirmed || !anchor) co_return;
  }
  // By now a true askFirst means the drop of every team was confirmed. Passing it on lets the
  // controller tell a confirmed empty teamIds from that of a league with no teams, where nothing
  // was asked.
  async::Task<> starting = controller->startLeagueSeason(askFirst, name, startDate, teamIds, weekCount);
  co_await std::move(starting);
}

}  // namespace

// Parts that depend on data start out empty: the intro and team rows wait for render, the footer
// text and button action for refresh. refresh uses the name, start, weeks, footer and button
// pointers, so it must not run before all of them are set here.
NewLeagueSeasonScreen::NewLeagueSeasonScreen(QString orgId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("new_league_season_screen"));
  m_intro = leagueText({}, {.size = 13.5, .color = mutedColor, .maxLines = 0});
  m_name = new ui::PavTextField(QStringLiteral("New season name"), {.key = QStringLiteral("org_new_season_name_field"),
                                                                    .hint = QStringLiteral("Winter 2027"),
                                                                    .onChanged = [this](const QString&) { refresh(); },
                                                                    .capitalization = ui::PavCapitalization::words});
  m_start = new ui::PavPickerField(
      QStringLiteral("Starts"), {}, [this] { pickStart(); }, QStringLiteral("Optional"));
  m_start->setObjectName(QStringLiteral("org_new_season_start"));
  m_start->setFixedWidth(150);
  // Both this field and the name call refresh on each edit, since either can turn the button on or
  // off. Two characters at most means 99 is the highest count that fits.
  m_weeks = new ui::PavTextField(QStringLiteral("Weeks"),
                                 {.key = QStringLiteral("org_new_season_weeks"),
                                  .hint = QStringLiteral("12"),
                                  .keyboardType = ui::PavKeyboardType::number,
                                  .onChanged = [this](const QString&) { refresh(); },
                                  .extraFormatters = {std::make_shared<teams::DigitsOnlyFormatter>()},
                                  .maxLength = 2});
  auto* pair = new QWidget;
  auto* pairRow = new QHBoxLayout(pair);
  pairRow->setContentsMargins(0, 0, 0, 0);
  pairRow->setSpacing(18);
  pairRow->addWidget(m_start);
  pairRow->addWidget(m_weeks, 1);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setSpacing(14);
  column->addWidget(
      leagueText(QStringLiteral("Which teams carry forward?"), {.size = 24, .weight = 700, .maxLines = 0}));
  column->addWidget(m_intro);
  column->addWidget(m_name);
  column->addWidget(pair);
  column->addWidget(leagueText(QStringLiteral("Both optional - with them, the league header reads \"Week 3 of 12\"."),
                               {.size = 12.5, .color = mutedColor, .maxLines = 0}));
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Teams")));
  auto* teams = new QWidget;
  // The rows get a layout of their own, so render can clear it without touching the fields above
  // or the text typed in them.
  m_teams = new QVBoxLayout(teams);
  m_teams->setContentsMargins(0, 0, 0, 0);
  m_teams->setSpacing(0);
  column->addWidget(teams);
  column->addStretch(1);
  auto* centred = new QWidget;
  auto* centring = new QHBoxLayout(centred);
  centring->setContentsMargins(20, 16, 20, 24);
  // Past 800 wide (760 plus 20 of margin on each side) the form stops growing and the layout
  // centres it: a 1000 wide area leaves 960 inside the margins, so 100 is spare on each side.
  content->setMaximumWidth(kNewSeasonMaxWidth);
  centring->addWidget(content);

  m_footer = leagueText({}, {.size = 13, .color = mutedColor, .maxLines = 0});
  m_button = new ui::PavButton(QStringLiteral("Start season"), {},
                               {.key = QStringLiteral("org_new_season_start_button"), .height = 46});
  auto* footer = new QWidget;
  auto* footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(20, 12, 20, 16);
  footerRow->setSpacing(16);
  footerRow->addWidget(m_footer, 1);
  footerRow->addWidget(m_button);

  auto* close = new ui::PavIconButton(QStringLiteral("close"), [this] { popLeaguePage(this); },
                                      {.size = 40, .tooltip = QStringLiteral("Close")});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = leagueAppBar(leagueText(QStringLiteral("NEW SEASON"), {.size = 13, .weight = 700, .mono = true}));
  // Index 0 puts the close button ahead of the title. The cast is unchecked and relies on
  // leagueAppBar laying out its bar with a QHBoxLayout.
  static_cast<QHBoxLayout*>(bar->layout())->insertWidget(0, close);
  layout->addWidget(bar);
  // Only the form scrolls and takes the spare height; the footer sits outside the scroll area, so
  // the start button stays in view however long the team list is.
  layout->addWidget(ui::makeVerticalScrollArea(centred), 1);
  layout->addWidget(new ui::PavHairline);
  layout->addWidget(footer);
}

void NewLeagueSeasonScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A page can be shown more than once. Subscribing again would handle one outcome twice, with two
  // snackbars and two pops.
  if (m_controller) return;
  m_controller =
      container().listen(startSeasonProvider(m_orgId), [this](const auto*, const auto& next) { stateChanged(next); });
}

// render records in m_wide the layout it drew for, so only crossing the limit rebuilds the rows:
// going from 839 to 840 does, from 840 to 1000 doesn't.
void NewLeagueSeasonScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // The team rows show more beside each name from 840 wide.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

// The one rule for whether a season may start, used by refresh for the button and again by
// start(). A name of spaces counts as empty, and the team list must have loaded, though it may
// hold no teams.
bool NewLeagueSeasonScreen::canStart() const {
  return m_teamsReady && !m_running && !m_archived && !m_name->text().trimmed().isEmpty() &&
         weeksTextAllowed(m_weeks->text());
}

// Ticks are frozen while a start is running. The set holds the unticked teams, so a team that
// turns up in later data is ticked without further work.
void NewLeagueSeasonScreen::toggleTeam(const QString& teamId) {
  if (m_running) return;
  // remove returns false when the id wasn't there: the first tap on a team fails to remove it and
  // inserts it, the second removes it and the team carries forward again.
  if (!m_dropped.remove(teamId)) m_dropped.insert(teamId);
  rebuildNow();
}

// Sets the state that canStart and refresh read (m_archived, m_teamIds, m_teamsReady) along with
// the rows, so what is shown and what can be submitted come from the same data.
void NewLeagueSeasonScreen::render() {
  m_wide = width() >= core::kWideLayoutMinWidth;
  const auto league = watch(organizationProvider(m_orgId));
  m_archived = league.value() && league.value()->status == OrgStatus::archived;
  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  // The outer test asks whether the season has loaded, the inner one whether the league has a
  // current season at all. Either failing gives the general wording.
  const QString current = season.value() && *season.value() ? (*season.value())->name : QStringLiteral("This season");
  m_intro->setText(current + QStringLiteral(" → your next season. Each team's own roster decision happens on the "
                                            "team's side - this just decides who is still in the league."));

  // A tick rebuilds the list from inside the tapped row's own mouse event, so
  // the old rows go once that event is done, not under it.
  core::ui::clearLayout(m_teams);
  // Emptied before the branches below, so while the list is loading or has failed no team ids are
  // left over from an earlier render.
  m_teamIds.clear();
  const auto summaries = watch(orgTeamSummariesProvider(m_orgId));
  // During a reload that still holds the earlier list, its rows stay on show but the season can't
  // start until loading ends.
  m_teamsReady = summaries.value() && !summaries.hasError() && !summaries.isLoading();
  // The error is tested before the value, so a failed reload shows the card even if an older list
  // is still held.
  if (summaries.hasError()) {
    m_teams->addWidget(
        new ui::EmptyStateCard(QStringLiteral("The league's teams didn't load."),
                               QStringLiteral("Starting a season needs the team list - try again once it loads.")));
  } else if (!summaries.value()) {
    m_teams->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  } else if (summaries.value()->empty()) {
    m_teams->addWidget(new ui::EmptyStateCard(QStringLiteral("No teams to carry forward."),
                                              QStringLiteral("Link or import teams first.")));
  } else {
    for (const OrgTeamSummary& summary : *summaries.value()) {
      // A team without an id could be neither unticked nor sent to the controller, so it gets no
      // row and isn't counted.
      if (!summary.team.id) continue;
      const QString id = *summary.team.id;
      m_teamIds << id;
      m_teams->addWidget(carryForwardRow(summary, !m_dropped.contains(id), m_wide, [this, id] { toggleTeam(id); }));
    }
  }
  // Must come last, as the footer and the button depend on the fields set above.
  refresh();
}

// Updates the texts and the button without rebuilding any rows, which makes it cheap enough to run
// on each keystroke.
void NewLeagueSeasonScreen::refresh() {
  // With three listed teams and one of them unticked, two carry forward and the footer is given 3
  // - 2 = 1 dropped.
  const int dropped = int(m_teamIds.size() - carriedTeamIds(m_teamIds, m_dropped).size());
  const NewSeasonFooter footer = newSeasonFooter(m_archived, dropped);
  m_footer->setText(footer.text);
  m_footer->setStyle(leagueTextStyle(
      {.size = 13, .color = footer.danger ? ui::ThemeColor(dangerColor) : ui::ThemeColor(mutedColor), .maxLines = 0}));
  // The formatter takes a date with a time, so the chosen day is given as its local midnight,
  // which keeps the weekday and date shown the same as those picked.
  m_start->setValue(m_startDate ? core::formatWeekdayMonthDay(core::DateTime::fromQDateTime(
                                      QDateTime(*m_startDate, QTime(0, 0), Qt::LocalTime)))
                                : QString());
  m_button->setLabel(startSeasonLabel(m_running, m_name->text()));
  // The button has an action only while canStart holds; otherwise it is given an empty one.
  m_button->setAction(canStart() ? std::function<void()>([this] { start(); }) : std::function<void()>());
}

void NewLeagueSeasonScreen::pickStart() {
  // Today comes from the clock provider, not from the system directly, so the picker follows
  // whatever clock the app is given.
  const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));
  const QDate today = now.toLocal().date();
  // The lambda captures nothing and takes its data as parameters: those are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at its first suspension.
  async::spawn(
      [](QPointer<NewLeagueSeasonScreen> screen, QDate initial, QDate today) -> async::Task<> {
        // From about a year back to two years ahead: with today at 1 March 2027, the range runs
        // from 1 March 2026 to 28 February 2029.
        async::Task<std::optional<QDate>> picking =
            ui::pickDate(screen, QStringLiteral("Season starts"), initial, today.addDays(-365), today.addDays(730));
        const std::optional<QDate> picked = co_await std::move(picking);
        // Cancelling keeps the day chosen before. The QPointer turns null if the page is destroyed
        // while the dialog is open.
        if (!picked || !screen) co_return;
        screen->m_startDate = picked;
        screen->refresh();
      }(QPointer<NewLeagueSeasonScreen>(this), m_startDate.value_or(today), today),
      QStringLiteral("pick season start"));
}

void NewLeagueSeasonScreen::start() {
  if (!canStart()) return;
  const QStringList carried = carriedTeamIds(m_teamIds, m_dropped);
  // Asks only when there were teams to keep and none is: four listed and none ticked asks, a
  // league without teams starts straight away.
  const bool askFirst = !m_teamIds.isEmpty() && carried.isEmpty();
  async::spawn(startFlow(platform::state::FlowAnchor(this), m_orgId, askFirst, int(m_teamIds.size()),
                         m_name->text().trimmed(), m_startDate, carried, weeksOf(m_weeks->text())),
               QStringLiteral("start league season"));
}

// Runs on each change of the controller's state. Loading locks the page, a state without a season
// id unlocks it with the input intact, and an id means the season has started.
void NewLeagueSeasonScreen::stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state) {
  core::showErrorToUser(state, this, container());
  m_running = state.isLoading();
  // m_running is set first, since the rebuild ends in refresh, which reads it for the button's
  // label and action.
  rebuildNow();
  if (state.isLoading() || !state.value() || !*state.value()) return;
  // Shown on the window, not on this page, because the page is popped right after.
  core::showSnackbar(
      container(), window(),
      {.text = m_name->text().trimmed() + QStringLiteral(" started."), .type = core::SnackBarType::success});
  popLeaguePage(this);
}

}  // namespace qv::leagues
