/*
 * Starts and renames conversations and works out whom the signed-in user can message. Both writes
 * take one path: the repository is read first, a closure over copies starts the repository call,
 * and runAction runs it and reports success. messageablePeopleOf watches what it reads instead of
 * reading it once, so a change of user, teams or members makes the list again. The stream
 * providers pass the repository's streams on, keyed by user id or conversation id.
 */
#include "features/chat/state/conversation_providers.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <memory>

#include "features/accounts/state/auth_state_providers.h"
#include "features/chat/state/chat_repository_providers.h"
#include "features/teams/state/my_teams/my_teams_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::chat {

namespace {

namespace async = platform::async;
namespace state = platform::state;

// An action returns no value, so the new id leaves through the shared pointer. When the call
// throws, the assignment is never reached and the optional stays empty.
async::Task<> createInto(ConversationRepository repository, std::optional<QString> groupName, QStringList otherUids,
                         std::shared_ptr<std::optional<QString>> created) {
  async::Task<QString> calling = repository.createConversation(groupName, otherUids);
  *created = co_await calling;
}

}  // namespace

async::Task<std::optional<QString>> ConversationActions::create(std::optional<QString> groupName,
                                                                QStringList otherUids) {
  const ConversationRepository repository = ref().read(conversationRepositoryProvider);
  const auto keep = keepSelf();
  // Shared by this frame, the closure and createInto, so the slot lives until the last of them is
  // done with it.
  auto created = std::make_shared<std::optional<QString>>();
  std::function<async::Task<>()> action = [repository, groupName, otherUids, created] {
    return createInto(repository, groupName, otherUids, created);
  };
  async::Task<bool> running = state::runAction(*this, std::move(action));
  co_await running;
  // The bool of runAction is not needed: a failed call has left the slot empty, which is the
  // answer for failure.
  co_return std::optional<QString>(*created);
}

async::Task<bool> ConversationActions::rename(QString conversationId, QString name) {
  const ConversationRepository repository = ref().read(conversationRepositoryProvider);
  const auto keep = keepSelf();
  std::function<async::Task<>()> action = [repository, conversationId, name] {
    return repository.renameGroup(conversationId, name);
  };
  async::Task<bool> running = state::runAction(*this, std::move(action));
  co_return co_await running;
}

async::Task<std::vector<MessageablePerson>> messageablePeopleOf(state::Ref& ref) {
  // Without a signed-in user this is none, which equals no uid, so the loop below leaves nobody
  // out.
  const std::optional<QString> me = ref.watch(accounts::currentUidProvider);
  async::Task<std::vector<teams::Team>> readingTeams = ref.watch(teams::myTeamsProvider.future());
  const std::vector<teams::Team> myTeams = co_await readingTeams;
  std::vector<MessageablePerson> people;
  // Holds positions, not pointers, because push_back may move the people. The sort at the end
  // makes the positions stale, so they serve only while the list is being filled.
  QHash<QString, size_t> indexByUid;
  // One team after another, so the last team read names a person.
  for (const teams::Team& team : myTeams) {
    // Members are looked up by team id, so a team without one adds neither people nor its name.
    if (!team.id) continue;
    async::Task<std::vector<teams::TeamMember>> readingMembers =
        ref.watch(teams::teamMembersProvider(*team.id).future());
    const std::vector<teams::TeamMember> members = co_await readingMembers;
    for (const teams::TeamMember& member : members) {
      if (member.uid == me) continue;
      const auto known = indexByUid.constFind(member.uid);
      // A new uid gets the position that push_back is about to fill. With two people listed, a
      // third gets 2, which equals the size and so triggers the insertion; a known one gets 0 or 1
      // and is only added to.
      const size_t index = known != indexByUid.constEnd() ? *known : people.size();
      if (index == people.size()) {
        indexByUid.insert(member.uid, index);
        people.push_back(MessageablePerson{.uid = member.uid});
      }
      // Names add up while the display name is replaced. Someone who is "Al" in Red and "Alan" in
      // Blue ends with the teams Red and Blue and the name "Alan".
      people[index].teamNames.append(team.name);
      people[index].displayName = member.displayName;
    }
  }
  // Stable, so people with equal names stay in the order they were found. The comparison goes by
  // character code and not by locale: "émile" comes after "zoe".
  std::stable_sort(people.begin(), people.end(), [](const MessageablePerson& a, const MessageablePerson& b) {
    return a.displayName.value_or(QString()).toLower() < b.displayName.value_or(QString()).toLower();
  });
  co_return people;
}

const state::StreamProvider<std::vector<Conversation>>::Family<QString> myConversationsProvider(
    "myConversationsProvider",
    [](state::Ref& ref, const QString& uid) { return ref.watch(conversationRepositoryProvider).myConversations(uid); });
const state::StreamProvider<std::optional<Conversation>>::Family<QString> conversationProvider(
    "conversationProvider", [](state::Ref& ref, const QString& conversationId) {
      return ref.watch(conversationRepositoryProvider).conversation(conversationId);
    });
const state::FutureProvider<std::vector<MessageablePerson>> messageablePeopleProvider("messageablePeopleProvider",
                                                                                      messageablePeopleOf);
const state::NotifierProvider<ConversationActions> conversationActionsProvider("conversationActionsProvider");

}  // namespace qv::chat
