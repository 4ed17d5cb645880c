#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace qv::platform::remote {

// A failure that came over the connection, or of the connection itself.
// `domain` names whose codes `code` is spelled in: "docdb", "auth",
// "functions", or "remote" for the connection's own ("unavailable",
// "unauthenticated", "invalid-argument", "resource-exhausted").
class RemoteError : public std::exception {
 public:
  RemoteError(QString domain, QString code, QString message);

  static RemoteError unavailable();
  static RemoteError malformed(const QString& what);

  const QString& domain() const { return m_domain; }
  const QString& code() const { return m_code; }
  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.constData(); }

 private:
  QString m_domain;
  QString m_code;
  QString m_message;
  QByteArray m_what;
};

inline const QString kRemoteDomain = QStringLiteral("remote");

}  // namespace qv::platform::remote
