#pragma once

#include <QString>
#include <stdexcept>

namespace qv::dues {

// A dues write refused before it reached the database: "not-found" (the
// payment or entry is no longer there), "out-of-range" (a sum past 64-bit
// cents), "invalid-argument" (a negative amount), "already-exists" (the
// member is on the request already). The message is the user's.
class DuesException : public std::runtime_error {
 public:
  DuesException(QString code, const QString& message);
  const QString& code() const { return m_code; }
  QString message() const { return QString::fromUtf8(what()); }

 private:
  QString m_code;
};

}  // namespace qv::dues
