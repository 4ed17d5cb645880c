#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "features/chat/models/conversation.h"
#include "features/chat/models/messageable_person.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::platform::state {
class Ref;
}

namespace qv::chat {

// Starts conversations; its state is the last start's outcome.
class ConversationActions : public platform::state::ActionController {
 public:
  // The new conversation's id, none when the call failed (the state then
  // holds the error).
  platform::async::Task<std::optional<QString>> create(std::optional<QString> groupName, QStringList otherUids);
  // A group's new name; true unless the write failed.
  platform::async::Task<bool> rename(QString conversationId, QString name);
};

// The people the signed-in user shares a team with, the user left out: one
// entry a person with every shared team's name in the order of the user's
// teams, the display name of the last team read, sorted by that name in
// lower case (a person without one first).
platform::async::Task<std::vector<MessageablePerson>> messageablePeopleOf(platform::state::Ref& ref);

extern const platform::state::StreamProvider<std::vector<Conversation>>::Family<QString> myConversationsProvider;
// None while the conversation does not exist.
extern const platform::state::StreamProvider<std::optional<Conversation>>::Family<QString> conversationProvider;
extern const platform::state::FutureProvider<std::vector<MessageablePerson>> messageablePeopleProvider;
extern const platform::state::NotifierProvider<ConversationActions> conversationActionsProvider;

}  // namespace qv::chat
