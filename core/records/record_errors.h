#pragma once

#include <QString>
#include <stdexcept>

namespace qv::core {

// A value outside what a function accepts: an unknown enumeration name, a
// time outside the stored range.
class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

// Stored data of the wrong shape: a text where a number belongs, a missing
// required field.
class TypeError : public std::logic_error {
 public:
  explicit TypeError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

// A failure whose message is the sentence the user reads, in the words of
// the feature that raised it (the error path shows it as it is), with a
// code for the log and for callers that tell failures apart.
class UserError : public std::runtime_error {
 public:
  UserError(QString code, const QString& sentence);
  const QString& code() const { return m_code; }
  QString message() const { return QString::fromUtf8(what()); }

 private:
  QString m_code;
};

}  // namespace qv::core
