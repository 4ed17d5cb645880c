#pragma once

#include <QString>
#include <exception>

namespace qv::platform::docdb {

enum class ErrorCode {
  NotFound,
  PermissionDenied,
  InvalidArgument,
  FailedPrecondition,
  Aborted,
  Unavailable,
  DeadlineExceeded,
  Internal,
};

// The code as the app's error mapping spells it ("not-found", ...).
QString errorCodeName(ErrorCode code);
// The inverse of errorCodeName; throws InvalidArgument for an unknown name.
ErrorCode errorCodeFromName(const QString& name);

// The one failure type of the database. Messages never carry document paths,
// stored values or credentials: they reach logs and users.
class DocDbError : public std::exception {
 public:
  DocDbError(ErrorCode code, QString message);

  ErrorCode code() const { return m_code; }
  QString codeName() const { return errorCodeName(m_code); }
  const QString& message() const { return m_message; }
  const char* what() const noexcept override { return m_what.constData(); }

 private:
  ErrorCode m_code;
  QString m_message;
  QByteArray m_what;
};

}  // namespace qv::platform::docdb
