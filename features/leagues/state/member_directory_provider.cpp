/*
 * Builds a league's member directory. It waits for the teams, reads their members side by side,
 * flattens these into one entry per membership, looks up the emails and leaves the final list to
 * directoryOf. A failed read is not caught, so it fails the whole directory.
 */
#include "features/leagues/state/member_directory_provider.h"

#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<std::vector<DirectoryMember>> orgMemberDirectoryOf(platform::state::Ref& ref, QString orgId) {
  const OrganizationRepository repository = ref.watch(organizationRepositoryProvider);
  async::Task<std::vector<teams::Team>> pendingTeams = ref.watch(orgTeamsProvider(orgId).future());
  const std::vector<teams::Team> teamList = co_await pendingTeams;
  // Filled in step with reads, so index i means the same team in both. The pointers refer into
  // teamList, which therefore has to stay unchanged until the loop below is done.
  std::vector<const teams::Team*> withIds;
  std::vector<async::Task<std::vector<TeamMemberWithId>>> reads;
  for (const teams::Team& team : teamList) {
    if (!team.id) continue;
    withIds.push_back(&team);
    reads.push_back(repository.teamMembersWithIds(*team.id));
  }
  if (reads.empty()) co_return std::vector<DirectoryMember>{};
  async::Task<std::vector<std::vector<TeamMemberWithId>>> all = async::whenAll(std::move(reads));
  const std::vector<std::vector<TeamMemberWithId>> membersByTeam = co_await all;

  std::vector<DirectoryEntry> entries;
  QList<QString> uids;
  for (size_t i = 0; i < withIds.size(); ++i) {
    for (const TeamMemberWithId& member : membersByTeam[i]) {
      entries.push_back({.uid = member.uid,
                         .displayName = member.member.displayName,
                         .teamName = withIds[i]->name,
                         .role = member.member.role});
      // Someone in two teams is added twice, here and in entries.
      uids << member.uid;
    }
  }
  async::Task<std::map<QString, QString>> pendingEmails = repository.emailsByUid(uids);
  const std::map<QString, QString> emails = co_await pendingEmails;
  co_return directoryOf(entries, emails);
}

const platform::state::FutureProvider<std::vector<DirectoryMember>>::Family<QString> orgMemberDirectoryProvider(
    "orgMemberDirectoryProvider",
    [](platform::state::Ref& ref, const QString& orgId) { return orgMemberDirectoryOf(ref, orgId); });

}  // namespace qv::leagues
