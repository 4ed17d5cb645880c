/*
 * Reports one message to the backend: the keys that identify its thread, plus the message's id, go
 * to the reportMessage callable, and the callable's answer is dropped.
 */
#include "features/chat/data/message_reports.h"

#include "features/chat/data/chat_media_repository.h"
#include "platform/functions/functions.h"

namespace qv::chat {

platform::async::Task<> MessageReports::reportMessage(MessageThread thread, QString messageId) const {
  QVariantMap request = threadRequestKeys(thread);
  request.insert(QStringLiteral("messageId"), messageId);
  const platform::functions::HttpsCallable call = m_functions->httpsCallable(QStringLiteral("reportMessage"));
  platform::async::Task<QVariantMap> calling = call.call(request);
  co_await calling;
}

}  // namespace qv::chat
