/*
 * Computes the league values that screens watch and binds each computation to its provider. The
 * stream functions watch the organization repository and return one of its live queries, with the
 * family keys passed on as arguments. Two computations also build on other providers: the user's
 * own leagues follow the user document, and the current season combines the league with its list
 * of seasons.
 */
#include "features/leagues/state/league_providers.h"

#include <algorithm>

#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_repository_providers.h"

// The future providers' computations hold their Ref by reference: the
// container keeps a provider's Ref alive until its computation ends.
namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;

// Watched rather than read, so a change of the user document runs the calling provider's
// computation again with the new ids.
QList<QString> myOrgIds(state::Ref& ref) {
  const state::AsyncValue<std::optional<accounts::FirestoreUser>> user = ref.watch(accounts::currentUserStreamProvider);
  // Two levels are checked: the outer value is absent until the stream has delivered something,
  // and the inner one is none when there is no user. Either way the result is an empty list.
  return user.value() && *user.value() ? (*user.value())->orgIds : QList<QString>{};
}

}  // namespace

async::Stream<std::vector<Organization>> myOrganizationsOf(state::Ref& ref) {
  const OrganizationRepository leagues = ref.watch(organizationRepositoryProvider);
  const QList<QString> ids = myOrgIds(ref);
  // Without ids the repository is not queried; the stream gives a single empty list, so watchers
  // get a value instead of waiting.
  if (ids.isEmpty()) return async::Stream<std::vector<Organization>>::value({});
  return leagues.watchOrganizationsByIds(ids);
}

// The repository is watched here as in the functions below, which ties the stream to the
// repository it came from.
async::Stream<Organization> organizationOf(state::Ref& ref, const QString& orgId) {
  return ref.watch(organizationRepositoryProvider).watchOrganization(orgId);
}

async::Stream<std::vector<OrgAdmin>> orgAdminsOf(state::Ref& ref, const QString& orgId) {
  return ref.watch(organizationRepositoryProvider).watchOrgAdmins(orgId);
}

// The uid is part of the key and comes from the caller; it is not looked up from the signed-in
// user here.
async::Stream<std::optional<OrgAdmin>> myOrgAdminOf(state::Ref& ref, const QString& orgId, const QString& uid) {
  return ref.watch(organizationRepositoryProvider).watchMyOrgAdmin(orgId, uid);
}

async::Stream<std::vector<teams::Team>> orgTeamsOf(state::Ref& ref, const QString& orgId) {
  return ref.watch(organizationRepositoryProvider).watchOrgTeams(orgId);
}

async::Stream<std::vector<OrgSeason>> orgSeasonsOf(state::Ref& ref, const QString& orgId) {
  return ref.watch(organizationRepositoryProvider).watchOrgSeasons(orgId);
}

// Divisions, like games and brackets below, are asked for by league and season together, so each
// season has its own stream.
async::Stream<std::vector<OrgDivision>> orgDivisionsOf(state::Ref& ref, const QString& orgId, const QString& seasonId) {
  return ref.watch(organizationRepositoryProvider).watchOrgDivisions(orgId, seasonId);
}

async::Stream<std::vector<OrgAnnouncement>> orgAnnouncementsOf(state::Ref& ref, const QString& orgId) {
  return ref.watch(organizationRepositoryProvider).watchOrgAnnouncements(orgId);
}

async::Stream<std::vector<LeagueGame>> orgGamesOf(state::Ref& ref, const QString& orgId, const QString& seasonId) {
  return ref.watch(organizationRepositoryProvider).watchOrgGames(orgId, seasonId);
}

async::Stream<std::vector<OrgBracket>> orgBracketsOf(state::Ref& ref, const QString& orgId, const QString& seasonId) {
  return ref.watch(organizationRepositoryProvider).watchOrgBrackets(orgId, seasonId);
}

async::Stream<std::vector<OrgAuditEntry>> orgAuditLogOf(state::Ref& ref, const QString& orgId) {
  return ref.watch(organizationRepositoryProvider).watchOrgAuditLog(orgId);
}

async::Stream<std::vector<OrgPendingInvite>> orgPendingInvitesOf(state::Ref& ref, const QString& orgId) {
  return ref.watch(organizationRepositoryProvider).watchOrgPendingInvites(orgId);
}

// Takes orgId by value because this is a coroutine: a reference parameter could dangle once the
// body has suspended.
async::Task<std::optional<OrgSeason>> currentOrgSeasonOf(state::Ref& ref, QString orgId) {
  // Both futures are watched before the first co_await, so both dependencies are registered while
  // the computation still runs synchronously, and neither has to wait for the other to be asked
  // for.
  async::Task<Organization> pendingOrganization = ref.watch(organizationProvider(orgId).future());
  async::Task<std::vector<OrgSeason>> pendingSeasons = ref.watch(orgSeasonsProvider(orgId).future());
  // An error from either await leaves the coroutine here and becomes the error of the current
  // season.
  const Organization organization = co_await pendingOrganization;
  const std::vector<OrgSeason> seasons = co_await pendingSeasons;
  // Must come before front() below, which is undefined on an empty vector.
  if (seasons.empty()) co_return std::nullopt;
  if (organization.currentSeasonId) {
    // With the seasons newest and older, a currentSeasonId of "older" picks the second entry. An
    // id of "gone" matches nothing and falls through to the newest season.
    const auto named = std::find_if(seasons.begin(), seasons.end(),
                                    [&](const OrgSeason& season) { return season.id == organization.currentSeasonId; });
    if (named != seasons.end()) co_return *named;
  }
  // This is the newest season only because orgSeasonsProvider lists the newest createdAt first;
  // another order there would change the fallback.
  co_return seasons.front();
}

// The name given to a provider is what its toString() prints, followed by the keys for a family
// member, as in orgGamesProvider(o1, s1).
const platform::state::StreamProvider<std::vector<Organization>> myOrganizationsProvider("myOrganizationsProvider",
                                                                                         myOrganizationsOf);
const platform::state::StreamProvider<Organization>::Family<QString> organizationProvider("organizationProvider",
                                                                                          organizationOf);
const platform::state::StreamProvider<std::vector<OrgAdmin>>::Family<QString> orgAdminsProvider("orgAdminsProvider",
                                                                                                orgAdminsOf);
// The key order follows the function's parameters: the league first, then the user. Both are
// QString, so swapped arguments would still compile.
const platform::state::StreamProvider<std::optional<OrgAdmin>>::Family<QString, QString> myOrgAdminProvider(
    "myOrgAdminProvider", myOrgAdminOf);
const platform::state::StreamProvider<std::vector<teams::Team>>::Family<QString> orgTeamsProvider("orgTeamsProvider",
                                                                                                  orgTeamsOf);
const platform::state::StreamProvider<std::vector<OrgSeason>>::Family<QString> orgSeasonsProvider("orgSeasonsProvider",
                                                                                                  orgSeasonsOf);
const platform::state::StreamProvider<std::vector<OrgDivision>>::Family<QString, QString> orgDivisionsProvider(
    "orgDivisionsProvider", orgDivisionsOf);
const platform::state::StreamProvider<std::vector<OrgAnnouncement>>::Family<QString> orgAnnouncementsProvider(
    "orgAnnouncementsProvider", orgAnnouncementsOf);
const platform::state::StreamProvider<std::vector<LeagueGame>>::Family<QString, QString> orgGamesProvider(
    "orgGamesProvider", orgGamesOf);
const platform::state::StreamProvider<std::vector<OrgBracket>>::Family<QString, QString> orgBracketsProvider(
    "orgBracketsProvider", orgBracketsOf);
const platform::state::StreamProvider<std::vector<OrgAuditEntry>>::Family<QString> orgAuditLogProvider(
    "orgAuditLogProvider", orgAuditLogOf);
const platform::state::StreamProvider<std::vector<OrgPendingInvite>>::Family<QString> orgPendingInvitesProvider(
    "orgPendingInvitesProvider", orgPendingInvitesOf);
// The lambda bridges the family's const reference and the coroutine's by-value parameter; the copy
// of orgId is made at the call, before anything can suspend.
const platform::state::FutureProvider<std::optional<OrgSeason>>::Family<QString> currentOrgSeasonProvider(
    "currentOrgSeasonProvider",
    [](platform::state::Ref& ref, const QString& orgId) { return currentOrgSeasonOf(ref, orgId); });

}  // namespace qv::leagues
