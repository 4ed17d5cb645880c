/*
 * Shows the user's teams, or an empty state, under a bar with their name and a button for their
 * league. render() reads the providers and stores m_leagues first, because the bar, the demo
 * banner and the body take the league from it. Each of the three keeps a key of what it last
 * showed and rebuilds when that key changes, so a repeated render leaves the widgets in place. The
 * body's data passes through an AsyncValueView: content() makes a holder, and fill() either swaps
 * the view inside it or hands new summaries to the shown list.
 */
#include "features/teams/views/my_teams/my_teams_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/navigation/league_setup_prompt.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/demo/demo_league_banner.h"
#include "features/leagues/views/home/league_picker_sheet.h"
#include "features/leagues/views/league_avatar.h"
#include "features/teams/state/my_teams/my_teams_providers.h"
#include "features/teams/views/my_teams/my_teams_list.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/async/task.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

// The verb follows the count: 1 reads "its 1 team lives there", while 0 and 2 read "teams live".
QString leagueTeamsBody(const leagues::Organization& league) {
  const qsizetype count = league.teamIds.size();
  return QStringLiteral("You run ") + league.name + QStringLiteral(" - its ") + QString::number(count) +
         (count == 1 ? QStringLiteral(" team lives") : QStringLiteral(" teams live")) +
         QStringLiteral(" there, not here. This screen is for a team you'd personally play or coach on.");
}

// The league's avatar and "Open" with its name, as one tappable row.
QWidget* openLeagueButton(const leagues::Organization& league, std::function<void()> onTap) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(8);
  row->addWidget(new leagues::LeagueAvatar(league.name, league.colorHex, league.logoUrl, 22));
  row->addWidget(new ui::ThemedText(QStringLiteral("Open ") + league.name, [](const core::AppTheme& theme) {
    return theme.text.labelLarge.withColor(theme.scheme.onSurface);
  }));
  auto* button = new ui::PavHoverRow(content, std::move(onTap));
  button->setObjectName(QStringLiteral("my_teams_open_league"));
  // A fixed size keeps the row at its content's width, leaving the spare room in the bar to the
  // title.
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

}  // namespace

// The bar, title, button and summaries view are created without a parent; adding them to
// m_column's layout hands them to this screen. The summaries view starts as loading until render()
// gives it a value.
MyTeamsScreen::MyTeamsScreen(leagues::LeagueHomeHooks leagueHooks, QWidget* parent)
    : ConsumerWidget(parent),
      m_leagueHooks(std::move(leagueHooks)),
      m_bar(new QHBoxLayout),
      m_column(new QVBoxLayout(this)),
      m_title(new ui::ThemedText(QString(),
                                 [](const core::AppTheme& theme) {
                                   return core::eyebrowTextStyle(theme.pav, 12, {.color = theme.pav.muted});
                                 })),
      m_settingsButton(
          new ui::PavTextButton(QStringLiteral("App settings"), [this] { push(QStringLiteral("settings")); },
                                {.key = QStringLiteral("my_teams_app_settings"), .icon = QStringLiteral("settings")})),
      m_summaries(new ui::AsyncValueView<std::vector<TeamSummary>>(
          platform::state::AsyncValue<std::vector<TeamSummary>>::loading(),
          [this](const std::vector<TeamSummary>& summaries) { return content(summaries); },
          {.errorTitle = QStringLiteral("Your teams didn't load.")})) {
  setObjectName(QStringLiteral("my_teams_screen"));
  // Later data goes to fill() with the holder that content() returned, which is what lets the list
  // survive an update.
  m_summaries->setUpdater(
      [this](QWidget* holder, const std::vector<TeamSummary>& summaries) { fill(holder, summaries); });
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  m_bar->setContentsMargins(20, 10, 12, 10);
  m_bar->setSpacing(8);
  m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_bar->addWidget(m_title, 1);
  m_bar->addWidget(m_settingsButton);
  m_column->addLayout(m_bar);
  m_column->addWidget(m_summaries, 1);
}

void MyTeamsScreen::render() {
  const auto summaries = watch(myTeamSummariesProvider);
  const std::optional<QString> name = watch(accounts::currentDisplayNameProvider);
  // A league list that has not loaded or failed counts as no leagues.
  const auto mine = watch(leagues::myOrganizationsProvider);
  // Pointers from userLeague() point into this vector, so they must not be kept past this
  // assignment. It has to come before the bar, the banner and the summaries, which read it.
  m_leagues = mine.value() ? *mine.value() : std::vector<leagues::Organization>{};
  showAppBar(name, m_leagues);
  showDemoBanner();
  // The holder built for the first data takes every later value in place.
  m_summaries->setValue(summaries);
}

// Renders again only when the width crosses kWideWidth, not on each resize step. m_wide is set
// before rebuildNow() because the banner, the list and their keys are made from it.
void MyTeamsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = event->size().width() >= kWideWidth;
  if (wide == m_wide) return;
  m_wide = wide;
  rebuildNow();
}

MyTeamsList* MyTeamsScreen::teamList() const { return m_list; }

// The first league stands for the user's league wherever the screen shows just one; null when
// there are none.
const leagues::Organization* MyTeamsScreen::userLeague() const {
  return m_leagues.empty() ? nullptr : &m_leagues.front();
}

void MyTeamsScreen::showAppBar(const std::optional<QString>& displayName,
                               const std::vector<leagues::Organization>& list) {
  // A missing name and an empty one both fall back to "My account", shown in capitals like any
  // other title.
  const QString title = displayName && !displayName->isEmpty() ? *displayName : QStringLiteral("My account");
  m_title->setText(title.toUpper());
  const leagues::Organization* league = list.empty() ? nullptr : &list.front();
  // Despite the name m_shownLeagueId, the key joins the id with the name, colour and logo, so a
  // change to what the button shows rebuilds it. No league is nullopt, which differs even from a
  // league whose fields are all empty.
  const std::optional<QString> shown = league ? std::optional(league->id.value_or(QString()) + league->name +
                                                              league->colorHex + league->logoUrl.value_or(QString()))
                                              : std::nullopt;
  if (shown == m_shownLeagueId) return;
  m_shownLeagueId = shown;
  core::ui::discardWidget(m_leagueButton);
  m_leagueButton = nullptr;
  if (!league) return;
  // The button captures the screen and not the league, so a tap acts on the leagues of the latest
  // render.
  m_leagueButton = openLeagueButton(*league, [this] { openLeague(); });
  // The title is item 0, so index 1 puts the button between it and the settings button.
  m_bar->insertWidget(1, m_leagueButton);
}

// One league opens at once; with more the picker asks which.
void MyTeamsScreen::openLeague() {
  if (m_leagues.size() > 1) {
    platform::async::spawn(leagues::openMyLeague(this, std::nullopt, m_leagueHooks), QStringLiteral("open my league"));
  } else if (const leagues::Organization* league = userLeague()) {
    // Reached with one league or none; with none, nothing happens.
    go(QStringLiteral("league"), {{"orgId", league->id.value_or(QString())}});
  }
}

// Shows the banner only while the user's first league is a demo. An empty key stands for no
// banner, so a league that stops being a demo has its banner removed.
void MyTeamsScreen::showDemoBanner() {
  const leagues::Organization* league = userLeague();
  const bool demo = league && league->demo;
  // Joins id, expiry and width, with -1 for no expiry: league "o1" without an expiry on a wide
  // page gives "o1|-1|1". The width belongs in the key because the banner is built differently for
  // it.
  const QString key = demo ? QStringLiteral("%1|%2|%3")
                                 .arg(league->id.value_or(QString()))
                                 .arg(league->demoExpiresAt ? league->demoExpiresAt->microsecondsSinceEpoch() : -1)
                                 .arg(m_wide)
                           : QString();
  if (key == m_shownDemoKey) return;
  m_shownDemoKey = key;
  core::ui::discardWidget(m_demoBanner);
  m_demoBanner = nullptr;
  if (!demo) return;
  auto* banner = new leagues::DemoLeagueBanner(league->id.value_or(QString()), league->demoExpiresAt, m_wide);
  m_demoBanner = new QWidget;
  m_demoBanner->setObjectName(QStringLiteral("my_teams_demo_banner"));
  auto* row = new QHBoxLayout(m_demoBanner);
  row->setContentsMargins(20, 4, 20, 12);
  // Centred as the list is, by even margins, as wide as the list's content
  // (inside its 20 of padding) when wide.
  if (m_wide) banner->setMaximumWidth(kListMaxWidth - 40);
  row->addStretch(1);
  // With stretches of 1, 1000 and 1 the banner gets nearly the whole width until it reaches its
  // maximum; what is left over is then split evenly between the two sides.
  row->addWidget(banner, 1000);
  row->addStretch(1);
  // Index 1 is right under the bar and above the summaries.
  m_column->insertWidget(1, m_demoBanner);
}

// Makes a fresh holder and has fill() build its view. The list pointer and the key belong to the
// earlier holder and must be cleared first, or an unchanged key would leave the new holder empty.
QWidget* MyTeamsScreen::content(const std::vector<TeamSummary>& summaries) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  m_list = nullptr;
  m_shownKey.clear();
  fill(holder, summaries);
  return holder;
}

void MyTeamsScreen::fill(QWidget* holder, const std::vector<TeamSummary>& summaries) {
  // New summaries reach the shown list; a change of width, of the user's
  // league or between teams and none rebuilds what the holder shows.
  const leagues::Organization* league = userLeague();
  // With a wide page, league "o1" named "North" with 3 teams, and some summaries, the key is
  // "1|o1|North|3|0". A missing league counts as -1 teams, which keeps it apart from a league with
  // 0. The key always holds its bars, so it never equals the cleared m_shownKey.
  const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(m_wide)
                          .arg(league ? league->id.value_or(QString()) : QString())
                          .arg(league ? league->name : QString())
                          .arg(league ? league->teamIds.size() : -1)
                          .arg(summaries.empty());
  if (key != m_shownKey) {
    m_shownKey = key;
    // The list lives inside the view that is about to be discarded, so the pointer is dropped with
    // it.
    m_list = nullptr;
    // A new holder has no item yet and gives null. Otherwise takeAt() passes the item to the
    // caller, and deleting it does not delete its widget, so the two are released separately.
    QLayoutItem* old = holder->layout()->takeAt(0);
    if (old) {
      core::ui::discardWidget(old->widget());
      delete old;
    }
    // Only buildTeamList() sets m_list; both empty states leave it null, and the update below is
    // then skipped.
    QWidget* view = !summaries.empty() ? buildTeamList() : league ? leagueEmptyState(*league) : emptyState();
    holder->layout()->addWidget(view);
  }
  // Runs after a rebuild as well, since a newly built list holds no summaries yet.
  if (m_list) m_list->setSummaries(summaries);
}

// Sets m_list to the new list but returns the widget around it, which is what the holder's layout
// takes. The list has no summaries until fill() passes them.
QWidget* MyTeamsScreen::buildTeamList() {
  MyTeamsListActions actions{.open =
                                 [this](const QString& teamId) {
                                   go(QStringLiteral("roster"), {{"teamId", teamId}});
                                 },
                             .create = [this] { push(QStringLiteral("create-team")); },
                             .join = [this] { push(QStringLiteral("join")); }};
  // The league hint is offered only to a user without a league. fill() has the league in its key,
  // so gaining one builds the list again without the hint.
  if (!userLeague()) actions.setUpLeague = [this] { push(QStringLiteral("create-organization")); };
  m_list = new MyTeamsList(m_wide, std::move(actions));
  if (m_wide) m_list->setMaximumWidth(kListMaxWidth);
  auto* centred = new QWidget;
  auto* row = new QHBoxLayout(centred);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Centred by even margins, not by alignment, which would hold the list to
  // its size hint: it takes the width up to its cap and the margins the rest.
  row->addStretch(1);
  // The list takes 1000 of 1002 parts of the width up to its maximum. On narrow pages no maximum
  // is set, so it stays at nearly full width.
  row->addWidget(m_list, 1000);
  row->addStretch(1);
  return centred;
}

// For a user who has a league but no teams of their own: opening the league is the main action and
// joining a team the second.
QWidget* MyTeamsScreen::leagueEmptyState(const leagues::Organization& league) {
  // Copied for the button's callback, because `league` refers into m_leagues, which the next
  // render replaces.
  const QString orgId = league.id.value_or(QString());
  auto* open = new ui::PavButton(QStringLiteral("Open ") + league.name,
                                 [this, orgId] {
                                   go(QStringLiteral("league"), {{"orgId", orgId}});
                                 },
                                 {.key = QStringLiteral("my_teams_empty_open_league"),
                                  .icon = QStringLiteral("workspaces"),
                                  .tier = ui::PavPillTier::inverse});
  auto* join = new ui::PavButton(
      QStringLiteral("Join a team with a code"), [this] { push(QStringLiteral("join")); },
      {.key = QStringLiteral("my_teams_empty_join"), .icon = QStringLiteral("key"), .tier = ui::PavPillTier::outlined});
  auto* card =
      new ui::EmptyStateCard(QStringLiteral("No personal teams yet."), leagueTeamsBody(league),
                             {.leading = new leagues::LeagueAvatar(league.name, league.colorHex, league.logoUrl, 48),
                              .actions = {open, join}});
  card->setObjectName(QStringLiteral("my_teams_league_empty"));
  return card;
}

// For a user with neither teams nor a league, so the hint to set up a league is part of the card
// without a further test.
QWidget* MyTeamsScreen::emptyState() {
  auto* create = new ui::PavButton(QStringLiteral("Create a team"), [this] { push(QStringLiteral("create-team")); },
                                   {.key = QStringLiteral("my_teams_empty_create"),
                                    .icon = QStringLiteral("add"),
                                    .tier = ui::PavPillTier::inverse});
  auto* join = new ui::PavButton(
      QStringLiteral("Join with a code"), [this] { push(QStringLiteral("join")); },
      {.key = QStringLiteral("my_teams_empty_join"), .icon = QStringLiteral("key"), .tier = ui::PavPillTier::outlined});
  auto* hint = new ui::LeagueSetupPrompt([this] { push(QStringLiteral("create-organization")); });
  auto* card = new ui::EmptyStateCard(QStringLiteral("No teams yet."),
                                      QStringLiteral("Create one, or join with a code from your manager."),
                                      {.actions = {create, join, hint}});
  card->setObjectName(QStringLiteral("my_teams_empty"));
  return card;
}

// Looks up the router at the time of the tap; when there is none, the tap does nothing. Used for
// the places a user moves to, a league or a roster.
void MyTeamsScreen::go(const QString& name, const QMap<QString, QString>& parameters) {
  if (platform::router::Router* router = pageRouter(this)) router->goNamed(name, parameters);
}

// Used for settings and for the create and join pages, which take no parameters here. Like go(),
// it does nothing without a router.
void MyTeamsScreen::push(const QString& name) {
  if (platform::router::Router* router = pageRouter(this)) router->pushNamed(name);
}

platform::router::PageBuilder myTeamsPage(leagues::LeagueHomeHooks leagueHooks) {
  // The builder keeps its own copy of the hooks, so it can outlive this call, and it makes a new
  // screen each time it runs.
  return [leagueHooks](const platform::router::RouteState&) {
    return platform::router::Page{.widget = std::make_unique<MyTeamsScreen>(leagueHooks)};
  };
}

}  // namespace qv::teams
