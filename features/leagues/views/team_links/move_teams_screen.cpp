/*
 * Builds the form that names a new league and picks which of the user's teams move into it, then
 * hands the result to the migration controller. Name edits, sport picks and row clicks change the
 * form's state and end in refreshButton(), which asks canMove() whether a submit is allowed.
 * Rendering subscribes once to the migration state; that subscription, not submit(), ends the busy
 * state and opens the league. Ticks are kept inverted, as a set of unchecked ids, so a team is
 * included until the user takes it out.
 */
#include "features/leagues/views/team_links/move_teams_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/state/team_links/team_migration_controllers.h"
#include "features/leagues/views/league_identity_picker.h"
#include "features/leagues/views/league_tick_box.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/state/my_teams/my_teams_providers.h"
#include "features/teams/views/common/sport_picker.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

const QString kIdleLabel = QStringLiteral("Move teams");

}  // namespace

// The id test is a precondition for the rest of the screen: showTeams() and checkedTeamIds()
// dereference team.id without checking it again.
std::vector<teams::Team> movableTeams(const std::vector<teams::Team>& myTeams) {
  std::vector<teams::Team> listed;
  for (const teams::Team& team : myTeams) {
    if (team.id && !team.orgId) listed.push_back(team);
  }
  return listed;
}

// The callbacks capture this and reach members that are set later: the name field's uses
// m_identity and, through refreshButton(), m_sheet. None of them may run before the constructor
// has finished.
MoveTeamsIntoLeagueScreen::MoveTeamsIntoLeagueScreen(QWidget* parent)
    : ConsumerWidget(parent),
      m_name(new ui::PavTextField(QStringLiteral("League name"), {.key = QStringLiteral("create_league_name_field"),
                                                                  .hint = QStringLiteral("Lakeshore Rec Hockey League"),
                                                                  .scale = ui::PavFieldScale::display,
                                                                  .onChanged =
                                                                      [this](const QString& text) {
                                                                        // Only the picker gets the trimmed name here; the
                                                                        // field keeps the raw text, so canMove() and
                                                                        // submit() trim it again.
                                                                        m_identity->setName(text.trimmed());
                                                                        refreshButton();
                                                                      },
                                                                  .autofocus = true,
                                                                  .capitalization = ui::PavCapitalization::words,
                                                                  .maxLength = 50})),
      m_sports(new teams::SportPicker(
          std::nullopt,
          [this](teams::TeamSport sport) {
            m_sport = sport;
            m_sports->setValue(sport);
            refreshButton();
          },
          teams::allSports())),
      m_identity(new LeagueIdentityPicker({.name = QString(),
                                           .colorHex = QString::fromLatin1(kDefaultLeagueColorHex),
                                           .onColor =
                                               [this](const QString& color) {
                                                 // This is the value submit() sends. The button needs
                                                 // no refresh, since canMove() doesn't depend on the
                                                 // colour.
                                                 m_colorHex = color;
                                                 m_identity->setColorHex(color);
                                               }})),
      m_colorHex(QString::fromLatin1(kDefaultLeagueColorHex)) {
  setObjectName(QStringLiteral("move_teams_screen"));
  m_sports->setObjectName(QStringLiteral("create_league_sport_picker"));
  auto* teamsBox = new QWidget;
  auto* teamsColumn = new QVBoxLayout(teamsBox);
  teamsColumn->setContentsMargins(0, 8, 0, 0);
  teamsColumn->setSpacing(6);
  teamsColumn->addWidget(leagueText(QStringLiteral("Which teams are moving in?"), {.size = 16, .weight = 600}));
  // The rows have a layout of their own, so showTeams() can clear them without taking the question
  // above them away.
  m_teamRows = new QVBoxLayout;
  m_teamRows->setSpacing(0);
  teamsColumn->addLayout(m_teamRows);
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("Leagues"),
                                  .fields = {m_name, m_sports, m_identity, teamsBox},
                                  .submitLabel = kIdleLabel,
                                  .busyLabel = QStringLiteral("Setting up"),
                                  .onSubmit = [this] { submit(); },
                                  .heading = QStringLiteral("Move your teams into a league"),
                                  .onClose = [this] { leave(); },
                                  .submitKey = QStringLiteral("move_teams_submit_button")});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
}

void MoveTeamsIntoLeagueScreen::listen() {
  // render() calls this every time; the guard keeps it to one subscription, as a second would
  // report errors and navigate twice.
  if (m_watch) return;
  m_watch = container().listen(migrateTeamsToLeagueProvider, [this](const auto*, const auto& next) {
    core::showErrorToUser(next, this, container());
    // Follows the controller's state, which also clears the flag submit() set by hand, so a failed
    // move can be tried again.
    m_moving = next.isLoading();
    refreshButton();
    if (m_moving) return;
    // A move that left some teams behind still made the league: it opens
    // too, the snackbar having said what is missing.
    std::optional<QString> orgId;
    // There are two layers of empty: no value at all, and a value that holds no league id. Both
    // leave orgId unset, and the form stays open.
    if (const std::optional<QString>* moved = next.value(); moved && *moved) orgId = **moved;
    // On an error the id comes from the controller instead, and replaces whatever value the state
    // still carried. If that is empty too, no league is opened.
    if (next.hasError()) orgId = container().read(migrateTeamsToLeagueProvider.notifier())->movedInto();
    if (!orgId) return;
    if (platform::router::Router* router = platform::router::routerOf(this)) {
      router->goNamed(QStringLiteral("league"), {{QStringLiteral("orgId"), *orgId}});
    }
  });
}

void MoveTeamsIntoLeagueScreen::render() {
  listen();
  const auto mine = watch(teams::myTeamsProvider);
  const std::vector<teams::Team> listed = mine.value() ? movableTeams(*mine.value()) : std::vector<teams::Team>{};
  // m_listed starts as an empty optional, which differs from an empty list, so the first render
  // always gets through. Later renders with an equal list keep the existing rows.
  if (listed != m_listed) showTeams(listed);
  refreshButton();
}

void MoveTeamsIntoLeagueScreen::showTeams(const std::vector<teams::Team>& listed) {
  m_listed = listed;
  // m_ticks holds plain pointers into the rows being cleared, so it is emptied with them and
  // refilled below.
  m_ticks.clear();
  core::ui::clearLayout(m_teamRows);
  for (const teams::Team& team : listed) {
    const QString teamId = *team.id;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(12);
    // m_unchecked outlives the rows: a team unticked earlier stays unticked after a rebuild, and
    // one not seen before starts ticked.
    auto* tick = new LeagueTickBox(!m_unchecked.contains(teamId));
    m_ticks.emplace_back(teamId, tick);
    row->addWidget(tick);
    row->addWidget(leagueText(team.name, {.size = 15}), 1);
    // The id is captured by value because the click comes long after this loop's team reference is
    // gone.
    auto* hover = new ui::PavHoverRow(content, [this, teamId] { toggle(teamId); });
    hover->setObjectName(QStringLiteral("move_team_row"));
    hover->setProperty("teamId", teamId);
    m_teamRows->addWidget(hover);
  }
}

void MoveTeamsIntoLeagueScreen::toggle(const QString& teamId) {
  // The ids were handed over when the move started, so a change now would show a choice the move
  // doesn't follow.
  if (m_moving) return;
  // remove() returns true only if the id was in the set. With an empty set, a first click on
  // t_Bears removes nothing and inserts it (unticked); a second click removes it (ticked again).
  if (!m_unchecked.remove(teamId)) m_unchecked.insert(teamId);
  for (const auto& [id, tick] : m_ticks) {
    if (id == teamId) tick->setTicked(!m_unchecked.contains(teamId));
  }
  refreshButton();
}

QStringList MoveTeamsIntoLeagueScreen::checkedTeamIds() const {
  QStringList ids;
  // Walks the listed teams rather than the set, so ids of teams that have since left the list
  // don't count. Before the first render there is no list and the result is empty.
  for (const teams::Team& team : m_listed.value_or(std::vector<teams::Team>{})) {
    if (!m_unchecked.contains(*team.id)) ids << *team.id;
  }
  return ids;
}

bool MoveTeamsIntoLeagueScreen::canMove() const {
  return !m_moving && !m_name->text().trimmed().isEmpty() && m_sport && !checkedTeamIds().isEmpty();
}

void MoveTeamsIntoLeagueScreen::refreshButton() {
  m_sheet->setBusy(m_moving);
  m_sheet->setSubmitEnabled(canMove());
}

void MoveTeamsIntoLeagueScreen::submit() {
  // Checked again here, not just through the button: it stops a submit while busy and guarantees
  // that m_sport has a value for the dereference below.
  if (!canMove()) return;
  // Busy at once, so a second click before the state arrives starts nothing.
  m_moving = true;
  refreshButton();
  auto controller = container().read(migrateTeamsToLeagueProvider.notifier());
  // Nothing waits for the result here; it arrives through the subscription made in listen().
  async::spawn(controller->startMove(m_name->text().trimmed(), *m_sport, m_colorHex, checkedTeamIds()),
               QStringLiteral("move teams into a league"));
}

void MoveTeamsIntoLeagueScreen::leave() {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router) return;
  // With no page beneath this one there is nothing to pop to, so closing goes to the teams page
  // instead.
  if (router->canPop()) {
    router->pop();
  } else {
    router->goNamed(QStringLiteral("teams"));
  }
}

platform::router::PageBuilder moveTeamsIntoLeaguePage() {
  return [](const platform::router::RouteState&) {
    return platform::router::Page{.widget = std::make_unique<MoveTeamsIntoLeagueScreen>()};
  };
}

}  // namespace qv::leagues
