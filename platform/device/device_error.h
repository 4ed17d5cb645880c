#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::device {

// A failure of a device service: a stable code ("damaged", "wrong-kind",
// "write-failed", ...) and a message for logs.
class DeviceError : public std::runtime_error {
 public:
  DeviceError(QString code, const QString& message);
  const QString& code() const { return code_; }

 private:
  QString code_;
};

}  // namespace qv::platform::device
