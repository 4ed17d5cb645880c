#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::functions {

// Where a call came from, as the server saw it: its connection and the
// peer's address, for throttles that must not let one visitor lock out the
// others. Empty for the app's own embedded backend.
struct CallOrigin {
  QString connection;
  QString address;
};

// Carries a call to the backend: the callable's name, the request map and the
// caller's ID token (none when signed out). Answers the response map or fails
// with a FunctionsException.
class CallableTransport {
 public:
  virtual ~CallableTransport() = default;
  virtual async::Task<QVariantMap> dispatch(QString name, QVariantMap data, std::optional<QString> idToken,
                                            CallOrigin origin) = 0;
};

}  // namespace qv::platform::functions
