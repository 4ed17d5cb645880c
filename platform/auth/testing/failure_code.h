#pragma once

#include <QString>
#include <utility>

#include "platform/async/task.h"
#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

// The code a refused auth call fails with, empty when it succeeds.
template <class T>
QString failureCode(async::Task<T> task) {
  try {
    async::waitFor(std::move(task));
    return {};
  } catch (const AuthException& error) {
    return error.code();
  }
}

}  // namespace qv::platform::auth
