#pragma once

#include "platform/functions/callable_transport.h"

namespace qv::platform::remote {
class Channel;
}

namespace qv::platform::functions {

// Callables run by the backend server, over the app's connection, which
// verifies the ID token sent along. Failures are FunctionsException; a lost
// connection is "unavailable".
class RemoteCallables final : public CallableTransport {
 public:
  explicit RemoteCallables(remote::Channel& channel);

  async::Task<QVariantMap> dispatch(QString name, QVariantMap data, std::optional<QString> idToken,
                                    CallOrigin origin) override;

 private:
  remote::Channel& m_channel;
};

}  // namespace qv::platform::functions
