/*
 * Offers the ways to bring a team into a league, in two sheets. linkTeamFlow() shows
 * LinkTeamSheet, waits for its result and goes on to CreateLeagueTeamSheet if that result is the
 * create choice. Both sheets share the league's link provider: their controls spawn its notifier's
 * methods, render() reads its loading state to block further taps, and listen() reports errors and
 * closes the sheet once a team is held. The list of own teams comes from a separate provider and
 * passes through an AsyncValueView, which calls linkContent() to build the rows.
 */
#include "features/leagues/views/team_links/link_team_sheet.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/models/league_team_candidate.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/team_links/league_team_controllers.h"
#include "features/leagues/state/team_links/league_team_providers.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/team_links/league_team_invite_card.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;
namespace ui = core::ui;

using LinkState = state::AsyncValue<std::optional<QString>>;

QWidget* sheetTitle(const QString& text) { return leagueText(text, {.size = 18, .weight = 700}); }

// Both sheets close once the state holds the linked or created team.
bool holdsTeam(const LinkState& state) {
  // Two levels again: held may be null, or point to an empty optional, which means that no team
  // has been linked or created. A loading or failed state does not count, even if it carries a
  // value.
  const std::optional<QString>* held = state.value();
  return !state.isLoading() && !state.hasError() && held && *held;
}

// The organization id is held by value because the flow outlives the call that started it. The two
// sheets open one after the other, not on top of each other.
async::Task<> linkTeamFlow(state::FlowAnchor anchor, QString orgId) {
  ui::SheetContentBuilder link = [orgId] { return new LinkTeamSheet(orgId); };
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(anchor.owner(), std::move(link));
  const std::optional<QVariant> chosen = co_await std::move(showing);
  // A dismissed sheet gives no result, and closing after a successful link passes no choice, so
  // both end the flow here. The anchor is tested after the wait because its widget may have gone
  // while the sheet was open, and the next sheet needs its owner.
  if (!chosen || !anchor || chosen->toString() != QLatin1String(LinkTeamSheet::kCreateTeamChoice)) co_return;
  ui::SheetContentBuilder create = [orgId] { return new CreateLeagueTeamSheet(orgId); };
  async::Task<std::optional<QVariant>> creating = ui::showAdaptiveSheet(anchor.owner(), std::move(create));
  co_await std::move(creating);
}

}  // namespace

void reportTeamLinkError(const QWidget* context, state::Container& container, const LinkState& state) {
  // An error still carried by a state while a new try runs is skipped, so that it is not shown a
  // second time.
  if (state.isRefreshing() || !state.hasError()) return;
  core::showErrorToUser(state, context, container);
}

// m_body stays empty here; the first render() fills it through showMode().
LinkTeamSheet::LinkTeamSheet(QString orgId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_body(new QWidget) {
  setObjectName(QStringLiteral("link_team_sheet"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(12);
  auto* body = new QVBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(12);
  layout->addWidget(m_body, 1);
}

// Called from render(), so the guard prevents a second subscription, which would double the
// snackbars and the closing.
void LinkTeamSheet::listen() {
  if (m_watch) return;
  m_watch = container().listen(leagueTeamLinkProvider(m_orgId), [this](const auto*, const LinkState& next) {
    reportTeamLinkError(this, container(), next);
    if (holdsTeam(next)) ui::closeNearestSheet(this);
  });
}

void LinkTeamSheet::render() {
  listen();
  // Watched so the invite mode finds the league's name loaded.
  watch(organizationProvider(m_orgId));
  // Read before the mode is looked at, so m_busy is up to date in invite mode as well.
  setBusy(watch(leagueTeamLinkProvider(m_orgId)).isLoading());
  // m_shownInviteMode starts empty, and an empty optional differs from false, so the first render
  // builds the link mode. Later renders rebuild only when the mode changes.
  if (m_shownInviteMode != m_inviteMode) {
    m_shownInviteMode = m_inviteMode;
    showMode();
  }
  // Invite mode has no team list and m_teams is null there, so the code below must not be reached.
  if (m_inviteMode) return;
  auto teams = watch(myManagedTeamsProvider);
  // The view gets a new value only when it differs from the last one passed, so unrelated rebuilds
  // leave the rows and the scroll position alone.
  if (teams != m_shownTeams) {
    m_shownTeams = teams;
    m_teams->setValue(std::move(teams));
  }
}

// Clearing the layout takes the old widgets away, so the pointers to them are dropped with it.
// m_shownTeams must be reset too: otherwise render() would find an unchanged list, skip setValue()
// and leave the new view in its loading state.
void LinkTeamSheet::showMode() {
  ui::clearLayout(m_body->layout());
  m_teams = nullptr;
  m_shownTeams.reset();
  m_rows.clear();
  // The cast holds because the constructor gives m_body a QVBoxLayout.
  auto* body = static_cast<QVBoxLayout*>(m_body->layout());
  if (m_inviteMode) {
    // Read once, when the mode is built: the card keeps the name it is given, and "this league"
    // stands in if the league is not loaded.
    const auto league = read(organizationProvider(m_orgId));
    const QString name = league.value() ? league.value()->name : QStringLiteral("this league");
    body->addWidget(sheetTitle(QStringLiteral("Invite a team")));
    body->addWidget(new LeagueTeamInviteCard(m_orgId, name));
    return;
  }
  body->addWidget(sheetTitle(QStringLiteral("Link a team")));
  ui::AsyncValueViewOptions options;
  options.errorTitle = QStringLiteral("Your teams didn't load.");
  options.errorBody = QStringLiteral("Check your connection and try again.");
  // Starts as loading; render() passes the current state right after showMode() returns.
  m_teams = new ui::AsyncValueView<std::vector<LeagueTeamCandidate>>(
      state::AsyncValue<std::vector<LeagueTeamCandidate>>::loading(),
      [this](const std::vector<LeagueTeamCandidate>& candidates) { return linkContent(candidates); }, options);
  body->addWidget(m_teams, 1);
}

QWidget* LinkTeamSheet::linkContent(const std::vector<LeagueTeamCandidate>& candidates) {
  // The earlier rows belong to the content being replaced, so setBusy() must no longer reach them.
  m_rows.clear();
  // These pointers refer to the caller's vector and are used only during this call; the row
  // actions capture a copy of the id instead.
  std::vector<const LeagueTeamCandidate*> linkable;
  for (const LeagueTeamCandidate& candidate : candidates) {
    // A candidate without an id is left out, since the id is dereferenced below and is what
    // linkTeam() needs.
    if (isLinkableTo(candidate, m_orgId) && candidate.team.id) linkable.push_back(&candidate);
  }
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(leagueText(
      linkable.empty() ? QStringLiteral("Every team you manage already belongs to a league. A team someone else runs "
                                        "joins with an invite code instead - or start a brand-new one.")
                       : QStringLiteral("Teams you manage that are not in a league yet, a team someone else runs, or "
                                        "a brand-new one."),
      {.size = 13.5, .color = mutedColor, .maxLines = 0}));
  auto* invite =
      new ui::PavListRow(QStringLiteral("Invite a team run by someone else"), {.icon = QStringLiteral("mail"),
                                                                               .action =
                                                                                   [this] {
                                                                                     // Leaving the link mode is refused while a link is
                                                                                     // under way. Otherwise the flag is set and
                                                                                     // rebuildNow() lets render() swap the body.
                                                                                     if (m_busy) return;
                                                                                     m_inviteMode = true;
                                                                                     rebuildNow();
                                                                                   },
                                                                               .chevron = true,
                                                                               .sidePadding = false});
  invite->setObjectName(QStringLiteral("link_team_invite_row"));
  auto* create = new ui::PavListRow(QStringLiteral("Create a new team"),
                                    {.icon = QStringLiteral("add"),
                                     .action =
                                         [this] {
                                           // The choice travels as the sheet's result to
                                           // linkTeamFlow(), which compares it with the same
                                           // constant and opens the create sheet.
                                           if (!m_busy)
                                             ui::closeNearestSheet(this, QString::fromLatin1(kCreateTeamChoice));
                                         },
                                     .sidePadding = false});
  create->setObjectName(QStringLiteral("link_team_create_row"));
  column->addWidget(invite);
  column->addWidget(create);
  // Assigned afresh, with the team rows appended below: three linkable teams make five entries,
  // all of them switched by setBusy().
  m_rows = {invite, create};
  if (!linkable.empty()) {
    column->addSpacing(8);
    column->addWidget(
        leagueText(QStringLiteral("OR LINK A TEAM YOU MANAGE"), {.size = 10.5, .color = mutedColor, .mono = true}));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const LeagueTeamCandidate* candidate : linkable) {
      const QString teamId = *candidate->team.id;
      auto* row = new ui::PavListRow(
          candidate->team.name,
          {.icon = QStringLiteral("groups"),
           .action =
               [this, teamId] {
                 // Tested at the tap as well as through setEnabled(), so a second link is not
                 // started while one is running.
                 if (m_busy) return;
                 async::spawn(container().read(leagueTeamLinkProvider(m_orgId).notifier())->linkTeam(teamId),
                              QStringLiteral("link team"));
               },
           .sidePadding = false});
      row->setObjectName(QStringLiteral("link_team_row"));
      row->setProperty("teamId", teamId);
      rows->addWidget(row);
      m_rows.push_back(row);
    }
    rows->addStretch(1);
    // Only the team rows scroll; the invite and create rows stay in view above a long list.
    column->addWidget(ui::makeVerticalScrollArea(list), 1);
  }
  // The list can arrive while a link is running, after setBusy() has gone through the old rows, so
  // new rows take on the current state here.
  for (QWidget* row : m_rows) row->setEnabled(!m_busy);
  return content;
}

// The flag is stored as well as applied, because the row actions and rows built later read it.
void LinkTeamSheet::setBusy(bool busy) {
  m_busy = busy;
  for (QWidget* row : m_rows) row->setEnabled(!busy);
}

// The name field asks for a rebuild on each change, because render() decides from its text whether
// the button may act. The button itself starts without an action.
CreateLeagueTeamSheet::CreateLeagueTeamSheet(QString orgId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("create_league_team_sheet"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 26);
  layout->setSpacing(12);
  layout->addWidget(sheetTitle(QStringLiteral("Create a team")));
  layout->addWidget(leagueText(QStringLiteral("Starts empty and joins this league right away - you can invite its "
                                              "captain and design its jersey afterward."),
                               {.size = 13.5, .color = mutedColor, .maxLines = 0}));
  m_name = new ui::PavTextField(QStringLiteral("Team name"), {.key = QStringLiteral("quick_create_team_name_field"),
                                                              .hint = QStringLiteral("Riverside FC"),
                                                              .onChanged = [this](const QString&) { rebuildNow(); },
                                                              .autofocus = true,
                                                              .capitalization = ui::PavCapitalization::words,
                                                              .maxLength = 50});
  layout->addWidget(m_name);
  m_create = new ui::PavButton(QStringLiteral("Create team"), {},
                               {.key = QStringLiteral("quick_create_team_button"), .height = 46, .fullWidth = true});
  layout->addWidget(m_create);
}

void CreateLeagueTeamSheet::listen() {
  if (m_watch) return;
  // This is the same provider that LinkTeamSheet listens to, so a created team is reported in the
  // same form as a linked one and closes this sheet likewise.
  m_watch = container().listen(leagueTeamLinkProvider(m_orgId), [this](const auto*, const LinkState& next) {
    reportTeamLinkError(this, container(), next);
    if (holdsTeam(next)) ui::closeNearestSheet(this);
  });
}

void CreateLeagueTeamSheet::render() {
  listen();
  const bool busy = watch(leagueTeamLinkProvider(m_orgId)).isLoading();
  const auto league = watch(organizationProvider(m_orgId));
  const QString name = m_name->text().trimmed();
  m_create->setLabel(busy ? QStringLiteral("Creating…") : QStringLiteral("Create team"));
  const Organization* loaded = league.value();
  // Three things hold the button back: a request under way, a name that is blank after trimming,
  // and a league not yet loaded, whose sport the new team needs. A name of two spaces trims to
  // nothing and leaves the button without an action.
  if (busy || name.isEmpty() || !loaded) {
    m_create->setAction({});
    return;
  }
  const teams::TeamSport sport = loaded->sport;
  // The action holds the name and sport as of this render. Typing replaces it through
  // rebuildNow(), so " Riverside FC " is sent as "Riverside FC" and not as an earlier, shorter
  // text.
  m_create->setAction([this, name, sport] {
    async::spawn(container().read(leagueTeamLinkProvider(m_orgId).notifier())->createTeamInLeague(name, sport),
                 QStringLiteral("create league team"));
  });
}

// Returns without waiting for the sheets; the spawned flow carries on with its own anchor and copy
// of the id.
void showLinkTeamSheet(QWidget* context, const QString& orgId) {
  async::spawn(linkTeamFlow(state::FlowAnchor(context), orgId), QStringLiteral("link team"));
}

}  // namespace qv::leagues
