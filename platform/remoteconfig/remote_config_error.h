#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::remoteconfig {

// A failed fetch: "timeout" when the fetch time-out passed, "invalid-config"
// for an override file that is not an object of texts, "unreadable" for one
// that cannot be read.
class RemoteConfigError : public std::runtime_error {
 public:
  RemoteConfigError(QString code, const QString& message)
      : std::runtime_error(message.toStdString()), code_(std::move(code)) {}
  const QString& code() const { return code_; }

 private:
  QString code_;
};

}  // namespace qv::platform::remoteconfig
