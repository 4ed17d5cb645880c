#pragma once

#include <QString>
#include <exception>

namespace qv::platform::testing {

// The code of a platform error (database, callable, auth), "other" for
// anything else: what tests compare failures by.
QString errorCode(std::exception_ptr error);

// The code `action` fails with, "ok" when it does not fail.
template <class F>
QString codeOf(F&& action) {
  try {
    action();
  } catch (...) {
    return errorCode(std::current_exception());
  }
  return QStringLiteral("ok");
}

}  // namespace qv::platform::testing
