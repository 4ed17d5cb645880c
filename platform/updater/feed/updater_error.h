#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::updater {

// A failed update check: "insecure-feed" for an address that is neither
// https nor on this machine, "feed-too-large" past the size cap, "timeout",
// "download-failed" for a failed request, "invalid-feed" for a feed that
// does not read, "no-feed" when no feed address is known.
class UpdaterError : public std::runtime_error {
 public:
  UpdaterError(QString code, const QString& message)
      : std::runtime_error(message.toStdString()), m_code(std::move(code)) {}
  const QString& code() const { return m_code; }

 private:
  QString m_code;
};

}  // namespace qv::platform::updater
