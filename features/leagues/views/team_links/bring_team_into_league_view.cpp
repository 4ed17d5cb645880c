/*
 * Lets a team manager pick one of their teams and join a league with an invite code. Signed out,
 * the view offers registration and login, handing on a location that carries the code; signed in,
 * it lists the teams with a join button. render() follows the sign-in state, the managed teams and
 * the join controller, rebuilding the body only when sign-in changes and the rows only when the
 * teams change. The choice lives in m_chosen, and m_running blocks changes to it while a join is
 * under way. The outcome comes back through a listener on the controller, not from the call that
 * starts the join.
 */
#include "features/leagues/views/team_links/bring_team_into_league_view.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/formatting/color_parse.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/team_links/league_team_controllers.h"
#include "features/leagues/state/team_links/league_team_providers.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

QWidget* titleText(const QString& text) {
  return new ui::ThemedText(text, [](const core::AppTheme& theme) { return theme.text.displaySmall; }, {.maxLines = 0});
}

}  // namespace

// QUrlQuery does the encoding, so a code "AB 12" gives "/leagues/join?code=AB%2012". signUpOrIn()
// uses the result both for saving and for the redirect.
QString joinLeagueTeamLocation(const QString& code) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("code"), code);
  return QStringLiteral("/leagues/join?") + query.toString(QUrl::FullyEncoded);
}

// Whether the row can be chosen is settled once, at construction; a team whose link changes needs
// a new row. A row that cannot be chosen says why, has no radio icon and drops the choose
// callback, so clicking it does nothing.
ManagedTeamChoiceRow::ManagedTeamChoiceRow(const LeagueTeamCandidate& candidate, bool chosen,
                                           std::function<void()> choose, QWidget* parent)
    : QWidget(parent), m_choosable(isLinkableTo(candidate, std::nullopt)) {
  setObjectName(QStringLiteral("managed_team_choice_row"));
  setProperty("teamId", candidate.team.id.value_or(QString()));
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(4, 8, 4, 8);
  row->setSpacing(12);
  ui::InitialsAvatarOptions avatar{.background = core::parseHexColor(candidate.team.jersey.accentHex),
                                   .size = 32,
                                   .radius = 9,
                                   .photoUrl = candidate.team.photoUrl.value_or(QString())};
  row->addWidget(new ui::InitialsAvatar(candidate.team.name, avatar));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(leagueText(candidate.team.name, {.size = 15, .weight = 600}));
  if (!m_choosable) {
    texts->addWidget(
        leagueText(QStringLiteral("Already in a league - leave it first"), {.size = 12.5, .color = mutedColor}));
  }
  row->addLayout(texts, 1);
  if (m_choosable) {
    // Both icons sit in the row and setChosen() shows one at a time, so a change of choice needs
    // no rebuilding.
    m_checked = new ui::ThemedIcon(QStringLiteral("radio_button_checked"), 22, ui::ThemeColor(accentColor));
    m_unchecked = new ui::ThemedIcon(QStringLiteral("radio_button_unchecked"), 22, ui::ThemeColor(mutedColor));
    row->addWidget(m_checked);
    row->addWidget(m_unchecked);
    setChosen(chosen);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (m_choosable) {
    layout->addWidget(new ui::PavHoverRow(content, std::move(choose)));
  } else {
    layout->addWidget(content);
    // The effect covers the whole widget, dimming the avatar and texts together.
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(0.5);
    setGraphicsEffect(dim);
  }
}

void ManagedTeamChoiceRow::setChosen(bool chosen) {
  // Rows that cannot be chosen were given no icons, so there is nothing to switch.
  if (!m_choosable) return;
  m_checked->setVisible(chosen);
  m_unchecked->setVisible(!chosen);
}

// Sets up the title and an empty body. m_body stays for the life of the view, while
// rebuildForSignIn() replaces what is in it.
BringTeamIntoLeagueView::BringTeamIntoLeagueView(QString code, QString leagueName, teams::PendingInviteHooks hooks,
                                                 QWidget* parent)
    : ConsumerWidget(parent), m_code(std::move(code)), m_leagueName(std::move(leagueName)), m_hooks(std::move(hooks)) {
  setObjectName(QStringLiteral("bring_team_into_league_view"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(titleText(QStringLiteral("Bring your team into ") + m_leagueName));
  auto* body = new QWidget;
  m_body = new QVBoxLayout(body);
  m_body->setContentsMargins(0, 0, 0, 0);
  m_body->setSpacing(16);
  layout->addWidget(body, 1);
}

void BringTeamIntoLeagueView::listen() {
  // Called on each render, but subscribes once.
  if (m_watch) return;
  m_watch = container().listen(joinLeagueTeamProvider, [this](const auto*, const auto& next) {
    core::showErrorToUser(next, this, container());
    const std::optional<LeagueTeamJoinResult>* held = next.value();
    // A result may be absent, or present as an empty optional, so both levels are tested. m_chosen
    // is required because joined() dereferences it; a result held while nothing is chosen here is
    // ignored.
    if (held && *held && m_chosen && !next.isLoading()) joined(**held);
  });
}

void BringTeamIntoLeagueView::render() {
  listen();
  const bool signedIn = watch(accounts::currentUidProvider).has_value();
  if (signedIn != m_signedIn) rebuildForSignIn(signedIn);
  // Signed out there is no team view, so m_teams is null and nothing below may run.
  if (!signedIn) return;
  // Read before the teams are handed over, because building the list ends in refreshJoin(), which
  // depends on m_running.
  m_running = watch(joinLeagueTeamProvider).isLoading();
  // The rows are made again only for new teams, not for every render.
  auto teams = watch(myManagedTeamsProvider);
  if (teams != m_shownTeams) {
    m_shownTeams = teams;
    m_teams->setValue(std::move(teams));
  }
  // Needed even when the teams are unchanged: the start or end of a join alters the button without
  // altering the list.
  refreshJoin();
}

// Forgets the pointers into the body along with its widgets. m_chosen is kept; teamList() decides
// whether it still fits the teams it gets.
void BringTeamIntoLeagueView::rebuildForSignIn(bool signedIn) {
  m_signedIn = signedIn;
  m_teams = nullptr;
  // Emptied so that the next teams count as new and reach the newly made view, even if they equal
  // those shown before.
  m_shownTeams.reset();
  m_join = nullptr;
  m_rows.clear();
  core::ui::clearLayout(m_body);
  if (!signedIn) {
    m_body->addWidget(leagueText(
        QStringLiteral("Create an account or log in as the team manager, and this code will still be waiting."),
        {.size = 15, .color = mutedColor, .maxLines = 0}));
    m_body->addWidget(
        new ui::PavButton(QStringLiteral("Create an account"), [this] { signUpOrIn(QStringLiteral("register")); },
                          {.key = QStringLiteral("join_league_team_register"), .height = 52, .fullWidth = true}));
    m_body->addWidget(new ui::PavButton(QStringLiteral("Log in"), [this] { signUpOrIn(QStringLiteral("login")); },
                                        {.key = QStringLiteral("join_league_team_login"),
                                         .tier = ui::PavPillTier::outlined,
                                         .height = 50,
                                         .fullWidth = true}));
    m_body->addStretch(1);
    return;
  }
  m_body->addWidget(leagueText(QStringLiteral("Pick a team you manage. It keeps its roster, chat and dues - the "
                                              "league adds its schedule and standings."),
                               {.size = 15, .color = mutedColor, .maxLines = 0}));
  ui::AsyncValueViewOptions options;
  options.errorTitle = QStringLiteral("Your teams didn't load.");
  options.errorBody = QStringLiteral("Check your connection and try again.");
  // Starts as loading; render() passes the real value straight afterwards. teamList() makes the
  // content once there are teams.
  m_teams = new ui::AsyncValueView<std::vector<LeagueTeamCandidate>>(
      platform::state::AsyncValue<std::vector<LeagueTeamCandidate>>::loading(),
      [this](const std::vector<LeagueTeamCandidate>& candidates) { return teamList(candidates); }, options);
  m_body->addWidget(m_teams, 1);
}

// Makes new rows and a new button for a new set of teams, carrying the choice over where it can.
// The old pointers are dropped first, so in the empty case m_join stays null and refreshJoin() has
// nothing to do.
QWidget* BringTeamIntoLeagueView::teamList(const std::vector<LeagueTeamCandidate>& candidates) {
  m_rows.clear();
  m_join = nullptr;
  if (candidates.empty()) {
    return new ui::EmptyStateCard(QStringLiteral("You don't manage a team yet."),
                                  QStringLiteral("Only a team admin or coach can bring a team into a league. Ask "
                                                 "your team admin to open this link."));
  }
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Your teams")));
  bool chosenStillThere = false;
  for (const LeagueTeamCandidate& candidate : candidates) {
    const QString teamId = candidate.team.id.value_or(QString());
    // The earlier choice holds only if the team can still be linked. If "t1" was chosen and now
    // belongs to a league, no row comes out chosen and m_chosen is reset after the loop.
    const bool chosen = m_chosen == teamId && isLinkableTo(candidate, std::nullopt);
    chosenStillThere = chosenStillThere || chosen;
    auto* row = new ManagedTeamChoiceRow(candidate, chosen, [this, teamId] { choose(teamId); });
    m_rows.emplace_back(teamId, row);
    column->addWidget(row);
  }
  if (!chosenStillThere) m_chosen.reset();
  column->addSpacing(24);
  // Made without an action; refreshJoin() below adds it if a team is chosen.
  m_join = new ui::PavButton(QStringLiteral("Join ") + m_leagueName, {},
                             {.key = QStringLiteral("join_league_team_submit"), .height = 52, .fullWidth = true});
  column->addWidget(m_join);
  column->addStretch(1);
  refreshJoin();
  return list;
}

void BringTeamIntoLeagueView::choose(const QString& teamId) {
  // The team sent with the code must stay the chosen one until the join ends, since joined() opens
  // the page of m_chosen.
  if (m_running) return;
  m_chosen = teamId;
  for (const auto& [id, row] : m_rows) row->setChosen(id == teamId);
  refreshJoin();
}

// Derives label and action from m_running and m_chosen. While joining it reads "Joining…" and has
// no action; with no choice it reads "Join" and the league's name, still without one; with a
// choice it calls join().
void BringTeamIntoLeagueView::refreshJoin() {
  if (!m_join) return;
  m_join->setLabel(m_running ? QStringLiteral("Joining…") : QStringLiteral("Join ") + m_leagueName);
  const bool ready = !m_running && m_chosen;
  m_join->setAction(ready ? std::function<void()>([this] { join(); }) : std::function<void()>());
}

void BringTeamIntoLeagueView::join() {
  if (m_running || !m_chosen) return;
  platform::state::Container& container = this->container();
  // The callback takes a copy of the hooks and a reference to the container, not this, so it does
  // not depend on the view still existing. The container has to outlive it.
  const teams::PendingInviteHooks hooks = m_hooks;
  std::function<void()> clear = [&container, hooks] {
    if (hooks.clear) hooks.clear(container);
  };
  async::spawn(container.read(joinLeagueTeamProvider.notifier())->redeem(m_code, *m_chosen, std::move(clear)),
               QStringLiteral("join league with team"));
}

void BringTeamIntoLeagueView::signUpOrIn(const QString& route) {
  const QString location = joinLeagueTeamLocation(m_code);
  // Saved before leaving the page. The same location also travels as the redirect parameter;
  // without a router, saving is all that happens.
  if (m_hooks.save) m_hooks.save(container(), location);
  if (platform::router::Router* router = platform::router::routerOf(this)) {
    router->pushNamed(route, {}, {{QStringLiteral("redirect"), location}});
  }
}

// The name in the result wins and lookupName fills in. Already linked, with no orgName and a
// lookupName of "City League", it reads "That team is already in City League."
QString leagueTeamJoinedMessage(const LeagueTeamJoinResult& result, const QString& lookupName) {
  const QString name = result.orgName.value_or(lookupName);
  return (result.alreadyLinked ? QStringLiteral("That team is already in ")
                               : QStringLiteral("Your team is now part of ")) +
         name + QStringLiteral(".");
}

// Requires m_chosen, which the listener checks. The message is shown before navigating away from
// this view; without a router the message is all there is.
void BringTeamIntoLeagueView::joined(const LeagueTeamJoinResult& result) {
  core::showSnackbar(container(), this, {leagueTeamJoinedMessage(result, m_leagueName), core::SnackBarType::success});
  const QString teamId = *m_chosen;
  if (platform::router::Router* router = platform::router::routerOf(this)) {
    router->goNamed(QStringLiteral("teamHq"), {{QStringLiteral("teamId"), teamId}});
  }
}

}  // namespace qv::leagues
