/*
 * Shows a sheet of actions for one team and carries out the one chosen. showTeamActions() spawns
 * actionsFlow(), which puts up a TeamActionsSheet and waits for it to close. The sheet does no
 * work of its own: it closes with a string, and the flow either opens that string as a route or,
 * for "remove", asks for confirmation and unlinks the team. The anchor is handed on by value and
 * tested before the opener is used for a route or an error.
 */
#include "features/leagues/views/dashboard/team_actions_sheet.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/state/org_team_actions.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/state/flow_anchor.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;
namespace ui = core::ui;

// Parameters are taken by value because the coroutine is suspended twice and must not depend on
// the caller's variables.
async::Task<> confirmRemoveTeamFromLeague(state::FlowAnchor anchor, QString orgId, QString teamId, QString teamName) {
  // Held as a shared pointer across both waits, because its state is read for the error after the
  // second one.
  const std::shared_ptr<OrgTeamActions> actions = anchor.container().read(orgTeamActionsProvider.notifier());
  anchor.keepListened(orgTeamActionsProvider);
  ui::ConfirmSheetOptions options{
      .title = QStringLiteral("Remove ") + teamName + QStringLiteral(" from the league?"),
      .body = QStringLiteral("The team carries on as a normal, independent team - its roster, schedule and history "
                             "are untouched. Games already recorded stay in the league's history."),
      .confirmLabel = QStringLiteral("Remove"),
      .tier = ui::PavConfirmTier::destructive};
  async::Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed) co_return;
  // Confirmed: the call runs to its end whatever the page does meanwhile.
  async::Task<bool> unlinking = actions->unlinkTeam(orgId, teamId);
  const bool done = co_await unlinking;
  // The opener may have gone while the call ran; the failure is then not shown, as there is
  // nothing left to show it over.
  if (!done && anchor) core::showErrorToUser(actions->state(), anchor.owner(), anchor.container());
}

// The sheet closes with the chosen row's route ("remove" for the removal);
// what it chose then happens over the opener.
async::Task<> actionsFlow(state::FlowAnchor anchor, QString orgId, OrgTeamSummary summary) {
  // Captures its own copies, as the builder is handed to the sheet while this flow still needs
  // orgId and summary afterwards.
  ui::SheetContentBuilder content = [orgId, summary] { return new TeamActionsSheet(orgId, summary); };
  async::Task<std::optional<QVariant>> showing = ui::showAdaptiveSheet(anchor.owner(), std::move(content));
  const std::optional<QVariant> chosen = co_await std::move(showing);
  // An empty result means the sheet closed without a choice. A choice is also dropped if the
  // opener no longer exists.
  if (!chosen || !anchor) co_return;
  const QString route = chosen->toString();
  const QString teamId = summary.team.id.value_or(QString());
  // "remove" is a marker and not a route, so it has to be caught before the push below. It must
  // match the string that TeamActionsSheet::remove() closes with.
  if (route == QLatin1String("remove")) {
    async::Task<> removing = confirmRemoveTeamFromLeague(anchor, orgId, teamId, summary.team.name);
    co_await removing;
    co_return;
  }
  // Only the turnover page is given the league's id; "roster" and "org-import-players" get an
  // empty one. All three receive the teamId parameter.
  const QString routeOrg = route == QLatin1String("org-roster-turnover") ? orgId : QString();
  pushLeagueRoute(anchor.owner(), route, routeOrg, {{QStringLiteral("teamId"), teamId}});
}

}  // namespace

// The body reads m_summary and not the parameter, which has already been moved from by then.
TeamActionsSheet::TeamActionsSheet(QString orgId, OrgTeamSummary summary, QWidget* parent)
    : QWidget(parent), m_orgId(std::move(orgId)), m_summary(std::move(summary)) {
  setObjectName(QStringLiteral("team_actions_sheet"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(4);
  layout->addWidget(leagueText(m_summary.team.name, {.size = 18, .weight = 700}));
  layout->addWidget(leagueText(teamSummaryLine(m_summary), {.size = 12.5, .color = mutedColor}));
  layout->addSpacing(10);
  const QString teamId = m_summary.team.id.value_or(QString());
  // The route does double duty: it is the sheet's result and the end of the row's object name, as
  // in "team_action_roster". Changing one here changes both.
  const struct {
    const char* label;
    const char* icon;
    const char* route;
  } rows[] = {{"View roster", "groups", "roster"},
              {"Import players", "upload_file", "org-import-players"},
              {"Roster turnover", "compare_arrows", "org-roster-turnover"}};
  for (const auto& row : rows) {
    const QString route = QString::fromLatin1(row.route);
    // The route is captured by value, since the tap comes long after the loop's variable is gone.
    auto* item = new ui::PavListRow(
        QString::fromLatin1(row.label),
        {.icon = QString::fromLatin1(row.icon), .action = [this, route] { chose(route); }, .sidePadding = false});
    item->setObjectName(QStringLiteral("team_action_") + route);
    layout->addWidget(item);
  }
  // Kept out of the table because it has its own tint and closes with the marker instead of a
  // route.
  auto* removal = new ui::PavListRow(QStringLiteral("Remove from league"), {.icon = QStringLiteral("link_off"),
                                                                            .action = [this] { remove(); },
                                                                            .tint = ui::ThemeColor(dangerColor),
                                                                            .sidePadding = false});
  removal->setObjectName(QStringLiteral("team_action_remove"));
  layout->addWidget(removal);
}

void TeamActionsSheet::chose(const QString& route) { ui::closeNearestSheet(this, route); }

void TeamActionsSheet::remove() { ui::closeNearestSheet(this, QStringLiteral("remove")); }

// Returns without waiting for the flow. The references are copied into the coroutine's by-value
// parameters, so the caller need not keep orgId or summary alive.
void showTeamActions(QWidget* context, const QString& orgId, const OrgTeamSummary& summary) {
  async::spawn(actionsFlow(state::FlowAnchor(context), orgId, summary), QStringLiteral("team actions"));
}

}  // namespace qv::leagues
