/*
 * Answers the questions the chat's server side asks before acting on a request: which thread it
 * names, whether a uid belongs there, and what the user's own document says. requestThread works
 * on the request's fields alone and throws on bad input, while the two coroutines read the
 * database. A document that is absent or doesn't parse becomes an empty profile or a plain false,
 * but an error from the read itself still reaches the caller.
 */
#include "backend/chat/chat_documents.h"

#include <exception>

#include "backend/core/request_fields.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/chat/models/conversation.h"
#include "features/teams/models/team_paths.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::chat {

namespace async = platform::async;
namespace docdb = platform::docdb;

// uid is taken by value so the coroutine keeps its own copy while suspended. The database is only
// referenced and must outlive the task.
async::Task<ChatProfile> readChatProfile(docdb::Database& trusted, QString uid) {
  const docdb::DocumentReference user = trusted.doc(accounts::userPath(uid));
  async::Task<docdb::DocumentSnapshot> reading = user.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) co_return ChatProfile{};
  try {
    const auto record = core::fromData<accounts::FirestoreUser>(snapshot.data(), uid);
    co_return ChatProfile{.displayName = record.displayName,
                          .photoUrl = record.photoURL,
                          .teamIds = record.teamIds,
                          .blockedUids = record.blockedUids};
  } catch (const std::exception&) {
    // One malformed field empties the whole profile, the blocked list included.
    co_return ChatProfile{};
  }
}

core::DateTime nowOf(const async::Clock& clock) {
  // Anything finer than a microsecond is cut off, not rounded.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

qv::chat::MessageThread requestThread(const QVariantMap& data) {
  const bool team = data.contains(QStringLiteral("teamId"));
  const bool conversation = data.contains(QStringLiteral("conversationId"));
  // Equal flags mean both keys are present or neither is. Only presence counts here; the value is
  // checked by requireDocumentId.
  if (team == conversation)
    throw platform::functions::FunctionsException(QStringLiteral("invalid-argument"),
                                                  QStringLiteral("Name the team or the conversation."));
  return team ? qv::chat::MessageThread::ofTeam(requireDocumentId(data, QStringLiteral("teamId")))
              : qv::chat::MessageThread::ofConversation(requireDocumentId(data, QStringLiteral("conversationId")));
}

async::Task<bool> belongsToThread(docdb::Database& trusted, qv::chat::MessageThread thread, QString uid) {
  if (thread.kind == qv::chat::MessageThreadKind::team) {
    // Membership of a team is the existence of a document named by the uid under the team's
    // members; its contents don't matter.
    const docdb::DocumentReference member =
        trusted.doc(thread.documentPath() + QLatin1Char('/') + QString::fromLatin1(qv::teams::kMembersCollection) +
                    QLatin1Char('/') + uid);
    async::Task<docdb::DocumentSnapshot> reading = member.get();
    const docdb::DocumentSnapshot snapshot = co_await reading;
    co_return snapshot.exists();
  }
  const docdb::DocumentReference conversation = trusted.doc(thread.documentPath());
  async::Task<docdb::DocumentSnapshot> reading = conversation.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) co_return false;
  try {
    co_return core::fromData<qv::chat::Conversation>(snapshot.data(), snapshot.id()).participantUids.contains(uid);
  } catch (const std::exception&) {
    // A conversation that can't be parsed admits nobody.
    co_return false;
  }
}

}  // namespace qv::backend::chat
