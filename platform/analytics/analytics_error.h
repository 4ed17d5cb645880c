#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::analytics {

// A rejected or failed send: "invalid-argument" for names and values the
// client does not accept, "unavailable" for a sink that cannot take events.
class AnalyticsError : public std::runtime_error {
 public:
  AnalyticsError(QString code, const QString& message)
      : std::runtime_error(message.toStdString()), code_(std::move(code)) {}
  const QString& code() const { return code_; }

 private:
  QString code_;
};

}  // namespace qv::platform::analytics
