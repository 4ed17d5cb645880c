/*
 * Reads a user's device tokens, sends the message to each in turn and counts the sends that did
 * not throw. Tokens reported as unregistered are gathered on the way and removed in one update
 * after the loop.
 */
#include "backend/core/push_sender.h"

#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/messaging/messaging_error.h"
#include "platform/messaging/push_gateway.h"

namespace qv::backend {

namespace docdb = platform::docdb;

PushSender::PushSender(docdb::Database& trusted, platform::messaging::PushGateway& gateway)
    : m_trusted(trusted), m_gateway(gateway) {}

// The arguments are taken by value because the coroutine uses the message after its first await,
// when a caller's own copy may be gone.
platform::async::Task<int> PushSender::sendToUser(QString uid, platform::messaging::PushMessage message) {
  const docdb::DocumentReference user = m_trusted.doc(QStringLiteral("users/%1").arg(uid));
  const docdb::DocumentSnapshot snapshot = co_await user.get();
  const docdb::Value* tokens = snapshot.exists() ? snapshot.get("fcmTokens") : nullptr;
  // A missing user, a missing field and a field that is no array all mean zero devices, not an
  // error.
  if (!tokens || !tokens->asArray()) co_return 0;

  int delivered = 0;
  docdb::Array stale;
  for (const docdb::Value& token : *tokens->asArray()) {
    if (token.type() != docdb::ValueType::String) continue;
    try {
      m_gateway.send(token.toString(), message);
      ++delivered;
    } catch (const platform::messaging::MessagingError& error) {
      // Any other messaging error only leaves this device uncounted: its token stays and the loop
      // goes on.
      if (error.code() == QLatin1String("registration-token-not-registered")) stale.push_back(token);
    }
  }
  if (!stale.empty()) {
    docdb::FieldUpdates removal;
    // Removing by value leaves alone a token added since the read, which writing back the filtered
    // array would drop.
    removal.emplace_back(docdb::FieldPath("fcmTokens"), docdb::FieldValue::arrayRemove(stale));
    co_await user.update(std::move(removal));
  }
  co_return delivered;
}

}  // namespace qv::backend
