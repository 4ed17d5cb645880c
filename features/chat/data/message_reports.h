#pragma once

#include <QString>

#include "features/chat/models/message_thread.h"
#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::chat {

// Reports of messages for review, through the reportMessage callable: the
// backend stores who reported which message of which thread, and when,
// where no client can read it.
class MessageReports {
 public:
  explicit MessageReports(platform::functions::Functions& functions) : m_functions(&functions) {}

  platform::async::Task<> reportMessage(MessageThread thread, QString messageId) const;

  bool operator==(const MessageReports&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::chat
