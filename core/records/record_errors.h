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

}  // namespace qv::core
