#include "backend/chat/chat_server.h"

#include <memory>

#include "backend/chat/chat_rules.h"
#include "backend/chat/create_conversation_callable.h"
#include "backend/chat/message_keeper.h"
#include "backend/core/backend.h"
#include "backend/core/local_backend.h"
#include "features/chat/models/chat_paths.h"
#include "platform/docdb/database.h"

namespace qv::backend::chat {

void installChatServer(ServerInstall& install) {
  BackendServices& services = install.services;
  // Follows the messages for as long as the handlers that hold it live,
  // which is as long as the backend.
  auto keeper = std::make_shared<MessageKeeper>(services);
  install.callables.registerCallable(
      QStringLiteral("createConversation"),
      [&services, keeper](CallableRequest request) { return createConversation(services, std::move(request)); });
  // Search matches whole words of a message's text.
  install.database.declareSearchIndex(QString::fromLatin1(qv::chat::kMessagesCollection),
                                      {platform::docdb::FieldPath(QStringLiteral("text"))});
  addChatRules(install.rules);
}

}  // namespace qv::backend::chat
