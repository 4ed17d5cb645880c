/*
 * Shows a league's current-season games as cards in two sections and lets admins add or remove
 * them. render() rebuilds the whole list from the watched providers: it settles what the viewer
 * may do, leaves early with a card or spinner while season or games are missing, then finds
 * conflicts and builds the rows. A row's tap opens the result page, while its long press and its
 * bin button both go through confirmRemoval() to removalFlow(). A failed removal is reported by
 * the listener that the first render() installs. m_wide and m_conflicts hold what the latest
 * render() worked out, for resizeEvent() and conflicts().
 */
#include "features/leagues/views/schedule/league_schedule_screen.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/formatting/color_parse.h"
#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/leagues/models/league_schedule_rules.h"
#include "features/leagues/state/league_game_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_section_switcher.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;
namespace ui = core::ui;

// How a team's avatar looks. A default one, with no color and an empty URL, is what a side gets
// when its team isn't among the loaded ones.
struct TeamLook {
  std::optional<QColor> color;
  QString photoUrl;
};

// A game's card; outlined in red at 35% while in a conflict.
class GameCard : public QWidget {
 public:
  explicit GameCard(bool conflict) : m_conflict(conflict) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = core::onSurfaceColor(this);
    fill.setAlphaF(0.04);
    painter.setBrush(fill);
    QColor line = m_conflict ? core::themeOf(this).scheme.error : Qt::transparent;
    line.setAlphaF(m_conflict ? 0.35 : 0);
    painter.setPen(m_conflict ? QPen(line, 1) : Qt::NoPen);
    // The half-pixel inset keeps the 1-pixel outline, which is drawn centered on the path, inside
    // the widget. On a 300-pixel-wide card the path runs from 0.5 to 299.5 and the stroke covers 0
    // to 300; without the inset half of it would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }

 private:
  bool m_conflict;
};

// The banner over a schedule with conflicts: the error-outline icon and the
// sentence in the theme's red, on a 12% tint of it.
class ConflictBanner : public QWidget {
 public:
  explicit ConflictBanner(const QString& text) {
    setObjectName(QStringLiteral("schedule_conflict_banner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    // Aligned to the top so the icon stays beside the first line when the sentence takes several.
    row->addWidget(new ui::ThemedIcon(QStringLiteral("error_outline"), 18, dangerColor), 0, Qt::AlignTop);
    row->addWidget(leagueText(text, {.size = 13, .weight = 600, .color = dangerColor, .maxLines = 0}), 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The color is taken from the theme at each paint, so a repaint after a theme change picks up
    // the new one.
    QColor tint = dangerColor(core::themeOf(this));
    tint.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
  }
};

constexpr int kLongPressMs = 500;

// A game's row: a tap opens the result; holding the press half a second
// removes the game (for admins), and the release then opens nothing.
class GameRow : public ui::PavHoverRow {
 public:
  // Takes the finished card plus the two actions. An empty `remove` marks a viewer who can't
  // remove games, and the hold timer is then never started.
  GameRow(QWidget* card, std::function<void()> open, std::function<void()> remove)
      : PavHoverRow(card,
                    [this] {
                      // m_held tells a plain tap from the end of a long press, whose action has
                      // already run.
                      if (!m_held && m_open) m_open();
                    }),
        m_open(std::move(open)),
        m_remove(std::move(remove)) {
    m_hold.setSingleShot(true);
    m_hold.setInterval(kLongPressMs);
    QObject::connect(&m_hold, &QTimer::timeout, this, [this] {
      // Set before the action runs, so the release that follows is already known to end a hold.
      // m_remove needs no check here, because mousePressEvent() starts the timer only when it is
      // set.
      m_held = true;
      m_remove();
    });
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Cleared on each press as well as on release, since the release that ends a hold may go to
    // the confirmation sheet and not reach this row.
    m_held = false;
    if (m_remove && event->button() == Qt::LeftButton) m_hold.start();
    PavHoverRow::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go before the interval is up, say after 300 ms, cancels the hold and leaves an
    // ordinary tap. m_held is cleared only after the base handler, because the tap callback must
    // still see it.
    m_hold.stop();
    PavHoverRow::mouseReleaseEvent(event);
    m_held = false;
  }
  void leaveEvent(QEvent* event) override {
    // A hold that is still counting is dropped once the pointer leaves, so no removal starts for a
    // row no longer pointed at.
    m_hold.stop();
    PavHoverRow::leaveEvent(event);
  }

 private:
  std::function<void()> m_open;
  std::function<void()> m_remove;
  QTimer m_hold;
  bool m_held = false;
};

// `trailing` mirrors the side: the home team has its avatar at the far left, the away team at the
// far right, and the names fill the space between them and the "vs".
QWidget* teamSide(const QString& name, const TeamLook& look, bool trailing) {
  auto* side = new QWidget;
  auto* layout = new QHBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* avatar = new ui::InitialsAvatar(name, {.background = look.color, .size = 24, .photoUrl = look.photoUrl});
  auto* label =
      new ui::ThemedText(name,
                         [](const core::AppTheme& theme) {
                           return theme.text.bodyMedium.withSize(14).withWeight(600).withColor(theme.scheme.onSurface);
                         },
                         {.alignment = (trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
  if (trailing) {
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(label, 1);
    layout->addWidget(avatar);
  } else {
    layout->addWidget(avatar);
    layout->addWidget(label, 1);
  }
  return side;
}

// Asks for confirmation and then deletes. The strings are taken by value because the coroutine
// outlives the call that started it and uses the ids after the sheet has closed.
async::Task<> removalFlow(state::FlowAnchor anchor, QString orgId, QString gameId, QString home, QString away) {
  const std::shared_ptr<DeleteLeagueGameController> controller =
      anchor.container().read(deleteLeagueGameProvider.notifier());
  // Keeps the provider listened to on the flow's behalf while the sheet is open, so the controller
  // read above is still the one in use when the answer comes.
  anchor.keepListened(deleteLeagueGameProvider);
  ui::ConfirmSheetOptions options{
      .title = QStringLiteral("Remove this game?"),
      .body = home + QStringLiteral(" vs ") + away +
              QStringLiteral(" comes off the league schedule and off both teams' own schedules."),
      .confirmLabel = QStringLiteral("Remove"),
      .tier = ui::PavConfirmTier::destructive};
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  // The anchor is tested again after the wait, since the screen may have gone while the sheet was
  // open; nothing is deleted then.
  if (!confirmed || !anchor) co_return;
  async::Task<bool> removing = controller->deleteGame(gameId, orgId);
  // The returned bool is dropped on purpose: errors reach the user through the provider's state,
  // which render() listens to.
  co_await removing;
}

}  // namespace

// Each pill that isn't selected gets its own copy of `onChange`. With `standingsSelected` false,
// the Schedule pill has no action and the Standings pill calls onChange(true).
QWidget* scheduleStandingsToggle(bool standingsSelected, std::function<void(bool standings)> onChange) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("schedule_standings_toggle"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  for (const bool standings : {false, true}) {
    const bool selected = standings == standingsSelected;
    std::function<void()> action;
    if (!selected) action = [onChange, standings] { onChange(standings); };
    auto* pill = new ui::PavChoicePill(standings ? QStringLiteral("Standings") : QStringLiteral("Schedule"), selected,
                                       std::move(action));
    layout->addWidget(pill);
  }
  layout->addStretch(1);
  return row;
}

LeagueScheduleScreen::LeagueScheduleScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_embedded(embedded) {
  setObjectName(QStringLiteral("league_schedule_screen"));
  const auto add = [this] { pushLeagueRoute(this, QStringLiteral("league-game-create"), m_orgId); };
  m_headerAdd = new ui::PavButton(
      QStringLiteral("Schedule game"), add,
      {.key = QStringLiteral("schedule_game_header"), .icon = QStringLiteral("add"), .height = 40, .fontSize = 13});
  m_floatingAdd = new ui::PavButton(QStringLiteral("Schedule game"), add,
                                    {.key = QStringLiteral("schedule_game_floating"),
                                     .icon = QStringLiteral("add"),
                                     .tier = ui::PavPillTier::inverse,
                                     .height = 48});
  // Both buttons start hidden, and render() shows at most one of them once the viewer's rights and
  // the width are known.
  m_headerAdd->hide();
  m_floatingAdd->hide();
  m_title = leagueText(QStringLiteral("LEAGUE SCHEDULE"), {.size = 13, .weight = 700, .mono = true});
  auto* column = new QWidget;
  m_list = new QVBoxLayout(column);
  auto* body = ui::makeVerticalScrollArea(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Embedded, the home's own header carries "Schedule game".
  std::vector<QWidget*> actions;
  if (m_embedded) {
    // It has not been put in a layout yet, so nothing else would delete it. The null pointer left
    // behind is what render() and addButton() test for.
    delete m_headerAdd;
    m_headerAdd = nullptr;
  } else {
    actions.push_back(m_headerAdd);
  }
  layout->addWidget(leagueSectionFrame(
      m_embedded, leagueAppBar(m_title, std::move(actions), [this] { popLeaguePage(this); }), body, m_floatingAdd));
}

QWidget* LeagueScheduleScreen::addButton() const {
  // isVisibleTo() asks whether the button would show if this screen did, so the answer also holds
  // before the screen itself is on display.
  if (m_headerAdd && m_headerAdd->isVisibleTo(this)) return m_headerAdd;
  if (m_floatingAdd->isVisibleTo(this)) return m_floatingAdd;
  return nullptr;
}

void LeagueScheduleScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // m_wide is the side of the threshold the last render() used. Only crossing it rebuilds the
  // list: going from one pixel below to the threshold itself does, growing further from there
  // doesn't.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

void LeagueScheduleScreen::clearList() { core::ui::clearLayout(m_list); }

void LeagueScheduleScreen::showCard(const QString& title, const QString& body) {
  m_list->addWidget(new ui::EmptyStateCard(title, body));
}

void LeagueScheduleScreen::confirmRemoval(const QString& gameId, const QString& home, const QString& away) {
  async::spawn(removalFlow(state::FlowAnchor(this), m_orgId, gameId, home, away), QStringLiteral("remove game"));
}

void LeagueScheduleScreen::render() {
  // render() runs many times, but the subscription is made once; a second one would report the
  // same failed removal twice.
  if (!m_errors) {
    m_errors = container().listen(deleteLeagueGameProvider, [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
    });
  }
  m_wide = width() >= core::kWideLayoutMinWidth;
  const auto league = watch(organizationProvider(m_orgId));
  // Until the league has loaded it counts as not archived.
  const bool archived = league.value() && league.value()->status == OrgStatus::archived;
  if (league.value()) m_title->setText(league.value()->name.toUpper());
  bool admin = false;
  if (const std::optional<QString> uid = watch(accounts::currentUidProvider)) {
    const auto record = watch(myOrgAdminProvider(m_orgId, *uid));
    // Two levels are tested: the record has loaded, and it holds an admin entry. While it loads
    // the viewer is treated as a non-admin, so the admin controls appear late rather than too
    // early.
    admin = record.value() && record.value()->has_value();
  }
  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  const bool canSchedule = admin && !archived && season.value() && season.value()->has_value();
  if (m_headerAdd) m_headerAdd->setVisible(m_wide && canSchedule);
  // The conditions for the two buttons exclude each other through m_wide. An embedded screen has
  // no header button, so when wide it shows neither.
  m_floatingAdd->setVisible(!m_wide && canSchedule);

  // Cleared before the early returns below, so each of them starts from an empty list and
  // conflicts() doesn't keep ids from games no longer shown.
  clearList();
  m_conflicts.clear();
  m_list->setContentsMargins(m_wide ? 32 : 20, 16, m_wide ? 32 : 20, 96);
  m_list->setSpacing(10);
  const QString failedTitle = QStringLiteral("The schedule didn't load.");
  const QString failedBody = QStringLiteral("Check your connection and try again.");
  // An error is tested before a missing value, so a failed load shows the card and not an endless
  // spinner. The games below follow the same order.
  if (season.hasError()) return showCard(failedTitle, failedBody);
  if (!season.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  // A season without an id is handled like no season, since the games are looked up by that id.
  if (!*season.value() || !(*season.value())->id) {
    return showCard(QStringLiteral("No active season."),
                    QStringLiteral("Start a season to schedule games across the league's teams."));
  }
  const auto games = watch(orgGamesProvider(m_orgId, *(*season.value())->id));
  if (games.hasError()) return showCard(failedTitle, failedBody);
  if (!games.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  if (games.value()->empty()) {
    return showCard(QStringLiteral("No league games yet."),
                    QStringLiteral("Schedule a cross-team game and it posts to both teams’ own schedules."));
  }
  // Games carry their team names themselves, so the list doesn't wait for the teams. Colors and
  // photos are filled in by a later render() once the teams arrive.
  QHash<QString, TeamLook> looks;
  if (const auto teams = watch(orgTeamsProvider(m_orgId)); teams.value()) {
    for (const teams::Team& team : *teams.value()) {
      if (!team.id) continue;
      looks.insert(*team.id, {core::parseHexColor(team.jersey.accentHex), team.photoUrl.value_or(QString())});
    }
  }
  const std::vector<LeagueGame>& list = *games.value();
  // Conflicts are sought in the whole list before it is split, so a clash isn't missed because its
  // games land in different sections.
  const ScheduleConflicts conflicts = findScheduleConflicts(list);
  m_conflicts = conflicts.all();
  // Taken once per render, so the whole list is split against the same moment.
  const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));

  // Only the Standings pill can be pressed here, which is why the callback ignores its argument.
  m_list->addWidget(scheduleStandingsToggle(false, [this](bool) {
    showLeagueSection(this, m_embedded, LeagueSection::standings, QStringLiteral("org-standings"), m_orgId);
  }));
  m_list->addWidget(leagueText(QStringLiteral("Every linked team's games, so field/time conflicts show up before "
                                              "they're a problem."),
                               {.size = 12.5, .color = mutedColor, .maxLines = 0}));
  if (!m_conflicts.isEmpty()) m_list->addWidget(new ConflictBanner(conflictBannerText(conflicts)));
  const ScheduleSections sections = splitSchedule(list, now);
  const auto addSection = [&](const QString& title, const std::vector<LeagueGame>& rows) {
    // An empty section adds nothing, not even its heading.
    if (rows.empty()) return;
    m_list->addSpacing(8);
    m_list->addWidget(new ui::PavSectionHeader(title));
    for (const LeagueGame& game : rows) {
      // Conflicts are kept by id, so a game that has none is never flagged.
      const bool conflict = game.id && m_conflicts.contains(*game.id);
      auto* card = new GameCard(conflict);
      // Inside the loop this layout hides the `rows` parameter. The loop has already taken its
      // range from the parameter, so the iteration isn't affected.
      auto* rows = new QVBoxLayout(card);
      rows->setContentsMargins(14, 12, 14, 12);
      rows->setSpacing(6);
      auto* top = new QHBoxLayout;
      const bool playoff = isPlayoffGame(game);
      top->addWidget(
          leagueText(
              playoff ? playoffRoundLine(game)
                      : core::formatWeekdayMonthDayUpper(game.startTime) + QStringLiteral(" · ") +
                            core::formatTimeOfDay(game.startTime).toUpper(),
              {.size = 11, .color = conflict ? ui::ThemeColor(dangerColor) : ui::ThemeColor(paidColor), .mono = true}),
          1);
      if (conflict)
        top->addWidget(
            leagueText(conflictBadgeLabel(game, conflicts), {.size = 10.5, .color = dangerColor, .mono = true}));
      rows->addLayout(top);
      auto* middle = new QHBoxLayout;
      middle->setSpacing(10);
      middle->addWidget(teamSide(game.homeTeamName, looks.value(game.homeTeamId), false), 1);
      middle->addWidget(leagueText(QStringLiteral("vs"), {.size = 12, .color = mutedColor}));
      middle->addWidget(teamSide(game.awayTeamName, looks.value(game.awayTeamId), true), 1);
      rows->addLayout(middle);
      auto* bottom = new QHBoxLayout;
      // Trimming serves only to detect a blank venue: a location of two spaces counts as none and
      // shows the fallback, while a real one is shown as stored.
      const QString venue = game.location.value_or(QString()).trimmed();
      const QString noVenue = playoff ? QStringLiteral("Playoff game") : QStringLiteral("Location TBD");
      bottom->addWidget(leagueText(venue.isEmpty() ? noVenue : *game.location, {.size = 12.5, .color = mutedColor}), 1);
      // The scores are dereferenced on the word of isDecided(), so it must hold only when both are
      // set. Home 3 and away 2 reads "3 – 2", in the same order as the names above.
      if (isDecided(game)) {
        bottom->addWidget(
            leagueText(QString::number(*game.homeScore) + QStringLiteral(" – ") + QString::number(*game.awayScore),
                       {.size = 14, .weight = 700}));
      }
      if (admin && !archived && game.id) {
        // The callbacks run long after this render() has returned, when `game` no longer refers to
        // anything, so they capture copies of the id and names.
        const QString gameId = *game.id;
        const QString home = game.homeTeamName;
        const QString away = game.awayTeamName;
        auto* remove = new ui::PavIconButton(QStringLiteral("delete_outline"),
                                             [this, gameId, home, away] { confirmRemoval(gameId, home, away); },
                                             {.size = 30, .iconSize = 16, .tooltip = QStringLiteral("Remove game")});
        bottom->addWidget(remove);
      }
      rows->addLayout(bottom);
      QWidget* row = card;
      // In an archived league, or without an id, the bare card goes into the list, with neither
      // tap nor long press.
      if (!archived && game.id) {
        const QString gameId = *game.id;
        const QString home = game.homeTeamName;
        const QString away = game.awayTeamName;
        std::function<void()> remove;
        // Left empty for everyone else, which switches off the long press in GameRow.
        if (admin) remove = [this, gameId, home, away] { confirmRemoval(gameId, home, away); };
        row = new GameRow(
            card,
            [this, gameId] {
              pushLeagueRoute(this, QStringLiteral("league-game-result"), m_orgId,
                              {{QStringLiteral("gameId"), gameId}});
            },
            std::move(remove));
      }
      // The rows share one object name, and the gameId property tells them apart. It is an empty
      // string for a game without an id.
      row->setObjectName(QStringLiteral("league_game_row"));
      row->setProperty("gameId", game.id.value_or(QString()));
      m_list->addWidget(row);
    }
  };
  addSection(QStringLiteral("Upcoming"), sections.upcoming);
  addSection(QStringLiteral("Played"), sections.played);
  // Takes up the leftover height, so a short list stays at the top instead of spreading out.
  m_list->addStretch(1);
}

}  // namespace qv::leagues
