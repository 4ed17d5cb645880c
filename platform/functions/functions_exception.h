#pragma once

#include <QString>
#include <QVariantMap>
#include <stdexcept>

namespace qv::platform::functions {

// A callable's failure: a code ("invalid-argument", "not-found",
// "permission-denied", "failed-precondition", "unauthenticated",
// "already-exists", "internal", "deadline-exceeded"), the server's message
// and optional details.
class FunctionsException : public std::runtime_error {
 public:
  FunctionsException(QString code, QString message, QVariantMap details = {});

  const QString& code() const { return m_code; }
  const QString& message() const { return m_message; }
  const QVariantMap& details() const { return m_details; }

 private:
  QString m_code;
  QString m_message;
  QVariantMap m_details;
};

}  // namespace qv::platform::functions
