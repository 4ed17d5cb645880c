#pragma once

#include <QString>
#include <stdexcept>

namespace qv::app {

// A start-up step that failed: "preferences", "backend" or "attestation",
// with the reason to show.
class StartupError : public std::runtime_error {
 public:
  StartupError(QString step, QString reason);
  const QString& step() const { return m_step; }
  const QString& reason() const { return m_reason; }

 private:
  QString m_step;
  QString m_reason;
};

}  // namespace qv::app
