#include "backend/chat/chat_server.h"

#include <memory>

#include "backend/chat/attachment_callables.h"
#include "backend/chat/chat_rules.h"
#include "backend/chat/create_conversation_callable.h"
#include "backend/chat/message_keeper.h"
#include "backend/chat/report_message_callable.h"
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
  auto attachments = std::make_shared<AttachmentCallables>(services);
  install.callables.registerCallable(QStringLiteral("createChatFileUploadUrl"), [attachments](CallableRequest request) {
    return attachments->createFileUploadUrl(std::move(request));
  });
  install.callables.registerCallable(
      QStringLiteral("createChatVideoUploadUrl"),
      [attachments](CallableRequest request) { return attachments->createVideoUploadUrl(std::move(request)); });
  install.callables.registerCallable(
      QStringLiteral("finalizeChatImageAttachment"),
      [attachments](CallableRequest request) { return attachments->finalizeImage(std::move(request)); });
  install.callables.registerCallable(QStringLiteral("reportMessage"), [&services](CallableRequest request) {
    return reportMessage(services, std::move(request));
  });
  // Search matches whole words of a message's text.
  install.database.declareSearchIndex(QString::fromLatin1(qv::chat::kMessagesCollection),
                                      {platform::docdb::FieldPath(QStringLiteral("text"))});
  addChatRules(install.rules);
}

}  // namespace qv::backend::chat
