#pragma once

#include <QString>
#include <vector>

#include "features/leagues/models/org_team_payment_summary.h"
#include "features/leagues/models/org_team_summary.h"
#include "platform/async/task.h"
#include "platform/state/providers.h"

// The league's computed views over its teams: the dashboard's summaries and
// figures and the dues roll-up. Each recomputes when the league's teams (or
// for the summaries its current season, games or divisions) change; the
// teams' members and payments are read once a computation.
namespace qv::leagues {

platform::async::Task<std::vector<OrgTeamSummary>> orgTeamSummariesOf(platform::state::Ref& ref, QString orgId);
platform::async::Task<OrgDashboardStats> orgDashboardStatsOf(platform::state::Ref& ref, QString orgId);
platform::async::Task<std::vector<OrgTeamPaymentSummary>> orgPaymentsRollupOf(platform::state::Ref& ref, QString orgId);

// One summary per team with an id, by team name ignoring case; a team whose
// members do not read is marked loadFailed, the others unaffected.
extern const platform::state::FutureProvider<std::vector<OrgTeamSummary>>::Family<QString> orgTeamSummariesProvider;
// Fails with the summaries; games this week start strictly after now and
// strictly before a week from now.
extern const platform::state::FutureProvider<OrgDashboardStats>::Family<QString> orgDashboardStatsProvider;
// One row per team, by team name ignoring case; a team whose dues do not
// read shows (team, 0, 0).
extern const platform::state::FutureProvider<std::vector<OrgTeamPaymentSummary>>::Family<QString>
    orgPaymentsRollupProvider;

}  // namespace qv::leagues
