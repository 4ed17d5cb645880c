#include "backend/chat/chat_documents.h"

#include <exception>

#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"

namespace qv::backend::chat {

namespace async = platform::async;
namespace docdb = platform::docdb;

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
    co_return ChatProfile{};
  }
}

core::DateTime nowOf(const async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

}  // namespace qv::backend::chat
