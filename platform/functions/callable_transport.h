#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::functions {

// Carries a call to the backend: the callable's name, the request map and the
// caller's ID token (none when signed out). Answers the response map or fails
// with a FunctionsException.
class CallableTransport {
 public:
  virtual ~CallableTransport() = default;
  virtual async::Task<QVariantMap> dispatch(QString name, QVariantMap data, std::optional<QString> idToken) = 0;
};

}  // namespace qv::platform::functions
