#pragma once

#include <QString>

#include "platform/async/task.h"
#include "platform/messaging/push_message.h"

namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::messaging {
class PushGateway;
}

namespace qv::backend {

// Sends pushes to a user's devices: the tokens in users/{uid}.fcmTokens. A
// token no installation holds any more is removed from the document.
class PushSender {
 public:
  PushSender(platform::docdb::Database& trusted, platform::messaging::PushGateway& gateway);

  // How many devices the message went to.
  platform::async::Task<int> sendToUser(QString uid, platform::messaging::PushMessage message);

 private:
  platform::docdb::Database& m_trusted;
  platform::messaging::PushGateway& m_gateway;
};

}  // namespace qv::backend
