#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"
#include "platform/functions/callable_transport.h"

namespace qv::platform::auth {
class Auth;
}

namespace qv::backend {

using CallableHandler = std::function<platform::async::Task<QVariantMap>(CallableRequest)>;

// The server side of every callable: handlers by name, each given the
// verified caller and the request. Calls run on the event loop, never inside
// the caller's own `call`. A handler fails with a FunctionsException to
// answer an error; any other failure is logged and answered "internal"
// without its details.
class Backend final : public platform::functions::CallableTransport {
 public:
  explicit Backend(platform::auth::Auth& auth);

  // Throws std::logic_error when the name is taken.
  void registerCallable(const QString& name, CallableHandler handler);

  platform::async::Task<QVariantMap> dispatch(QString name, QVariantMap data, std::optional<QString> idToken,
                                              platform::functions::CallOrigin origin) override;

 private:
  platform::async::Task<QVariantMap> run(QString name, CallableRequest request);

  platform::auth::Auth& m_auth;
  QHash<QString, CallableHandler> m_handlers;
};

}  // namespace qv::backend
