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
inline const auto myOrganizationsProvider =
    platform::state::StreamProvider<std::vector<Organization>>("myOrganizationsProvider", myOrganizationsOf);
// The league, live; OrganizationUnavailableException while it is missing.
inline const auto organizationProvider =
    platform::state::StreamProvider<Organization>::family<QString>("organizationProvider", organizationOf);
inline const auto orgAdminsProvider =
    platform::state::StreamProvider<std::vector<OrgAdmin>>::family<QString>("orgAdminsProvider", orgAdminsOf);
// None while the user has no admin record in the league.
inline const auto myOrgAdminProvider =
    platform::state::StreamProvider<std::optional<OrgAdmin>>::family<QString, QString>("myOrgAdminProvider",
                                                                                       myOrgAdminOf);
// The teams whose orgId is the league.
inline const auto orgTeamsProvider =
    platform::state::StreamProvider<std::vector<teams::Team>>::family<QString>("orgTeamsProvider", orgTeamsOf);
// Newest createdAt first.
inline const auto orgSeasonsProvider =
    platform::state::StreamProvider<std::vector<OrgSeason>>::family<QString>("orgSeasonsProvider", orgSeasonsOf);
inline const auto orgDivisionsProvider =
    platform::state::StreamProvider<std::vector<OrgDivision>>::family<QString, QString>("orgDivisionsProvider",
                                                                                        orgDivisionsOf);
// The newest 100 by createdAt.
inline const auto orgAnnouncementsProvider =
    platform::state::StreamProvider<std::vector<OrgAnnouncement>>::family<QString>("orgAnnouncementsProvider",
                                                                                   orgAnnouncementsOf);
// Earliest startTime first.
inline const auto orgGamesProvider =
    platform::state::StreamProvider<std::vector<LeagueGame>>::family<QString, QString>("orgGamesProvider", orgGamesOf);
inline const auto orgBracketsProvider =
    platform::state::StreamProvider<std::vector<OrgBracket>>::family<QString, QString>("orgBracketsProvider",
                                                                                       orgBracketsOf);
// The newest 200 by createdAt.
inline const auto orgAuditLogProvider =
    platform::state::StreamProvider<std::vector<OrgAuditEntry>>::family<QString>("orgAuditLogProvider", orgAuditLogOf);
// Unclaimed invites.
inline const auto orgPendingInvitesProvider =
    platform::state::StreamProvider<std::vector<OrgPendingInvite>>::family<QString>("orgPendingInvitesProvider",
                                                                                    orgPendingInvitesOf);
// The season the league's currentSeasonId names when it is among the
// league's seasons, else the newest season; none without seasons. Fails
// when the league or its seasons fail.
inline const auto currentOrgSeasonProvider = platform::state::FutureProvider<std::optional<OrgSeason>>::family<QString>(
    "currentOrgSeasonProvider",
    [](platform::state::Ref& ref, const QString& orgId) { return currentOrgSeasonOf(ref, orgId); });

}  // namespace qv::leagues
