#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::device {

// A failure of one of the in-process platform services (device, messaging,
// remote configuration, attestation, analytics, code push): a stable code
// and a message for logs. Each service derives its own type so callers can
// tell them apart.
class ServiceError : public std::runtime_error {
 public:
  ServiceError(QString code, const QString& message);
  const QString& code() const { return m_code; }

 private:
  QString m_code;
};

}  // namespace qv::platform::device
