#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/leagues/models/league_game.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/org_announcement.h"
#include "features/leagues/models/org_audit_entry.h"
#include "features/leagues/models/org_bracket.h"
#include "features/leagues/models/org_division.h"
#include "features/leagues/models/org_pending_invite.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "features/teams/models/team.h"
#include "platform/state/providers.h"

// The league values the league screens watch. Every one is released when
// nothing watches it and starts its query afresh when watched again.
namespace qv::leagues {

// What the providers below compute (defined in the source).
platform::async::Stream<std::vector<Organization>> myOrganizationsOf(platform::state::Ref& ref);
platform::async::Stream<Organization> organizationOf(platform::state::Ref& ref, const QString& orgId);
platform::async::Stream<std::vector<OrgAdmin>> orgAdminsOf(platform::state::Ref& ref, const QString& orgId);
platform::async::Stream<std::optional<OrgAdmin>> myOrgAdminOf(platform::state::Ref& ref, const QString& orgId,
                                                              const QString& uid);
platform::async::Stream<std::vector<teams::Team>> orgTeamsOf(platform::state::Ref& ref, const QString& orgId);
platform::async::Stream<std::vector<OrgSeason>> orgSeasonsOf(platform::state::Ref& ref, const QString& orgId);
platform::async::Stream<std::vector<OrgDivision>> orgDivisionsOf(platform::state::Ref& ref, const QString& orgId,
                                                                 const QString& seasonId);
platform::async::Stream<std::vector<OrgAnnouncement>> orgAnnouncementsOf(platform::state::Ref& ref,
                                                                         const QString& orgId);
platform::async::Stream<std::vector<LeagueGame>> orgGamesOf(platform::state::Ref& ref, const QString& orgId,
                                                            const QString& seasonId);
platform::async::Stream<std::vector<OrgBracket>> orgBracketsOf(platform::state::Ref& ref, const QString& orgId,
                                                               const QString& seasonId);
platform::async::Stream<std::vector<OrgAuditEntry>> orgAuditLogOf(platform::state::Ref& ref, const QString& orgId);
platform::async::Stream<std::vector<OrgPendingInvite>> orgPendingInvitesOf(platform::state::Ref& ref,
                                                                           const QString& orgId);
platform::async::Task<std::optional<OrgSeason>> currentOrgSeasonOf(platform::state::Ref& ref, QString orgId);

// The leagues named by the signed-in user's orgIds, in one live query,
// asked again on every change of the user document. One empty list without
// ids, while the user document loads and while signed out.
extern const platform::state::StreamProvider<std::vector<Organization>> myOrganizationsProvider;
// The league, live; OrganizationUnavailableException while it is missing.
extern const platform::state::StreamProvider<Organization>::Family<QString> organizationProvider;
extern const platform::state::StreamProvider<std::vector<OrgAdmin>>::Family<QString> orgAdminsProvider;
// None while the user has no admin record in the league.
extern const platform::state::StreamProvider<std::optional<OrgAdmin>>::Family<QString, QString> myOrgAdminProvider;
// The teams whose orgId is the league.
extern const platform::state::StreamProvider<std::vector<teams::Team>>::Family<QString> orgTeamsProvider;
// Newest createdAt first.
extern const platform::state::StreamProvider<std::vector<OrgSeason>>::Family<QString> orgSeasonsProvider;
extern const platform::state::StreamProvider<std::vector<OrgDivision>>::Family<QString, QString> orgDivisionsProvider;
// The newest 100 by createdAt.
extern const platform::state::StreamProvider<std::vector<OrgAnnouncement>>::Family<QString> orgAnnouncementsProvider;
// Earliest startTime first.
extern const platform::state::StreamProvider<std::vector<LeagueGame>>::Family<QString, QString> orgGamesProvider;
extern const platform::state::StreamProvider<std::vector<OrgBracket>>::Family<QString, QString> orgBracketsProvider;
// The newest 200 by createdAt.
extern const platform::state::StreamProvider<std::vector<OrgAuditEntry>>::Family<QString> orgAuditLogProvider;
// Unclaimed invites.
extern const platform::state::StreamProvider<std::vector<OrgPendingInvite>>::Family<QString> orgPendingInvitesProvider;
// The season the league's currentSeasonId names when it is among the
// league's seasons, else the newest season; none without seasons. Fails
// when the league or its seasons fail.
extern const platform::state::FutureProvider<std::optional<OrgSeason>>::Family<QString> currentOrgSeasonProvider;

}  // namespace qv::leagues
