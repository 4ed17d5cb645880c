#pragma once

#include <functional>

#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

// The step of an action controller whose state carries a result: loading,
// then the guarded outcome of the action. The controller stays alive while
// the action runs; once its provider was dropped the outcome is not stored.
template <class T>
class ResultController : public platform::state::Notifier<platform::state::AsyncValue<T>> {
 protected:
  platform::async::Task<> runForResult(std::function<platform::async::Task<T>()> action) {
    const auto keep = this->keepSelf();
    this->setState(platform::state::AsyncValue<T>::loading());
    std::optional<platform::async::Task<T>> running;
    try {
      running.emplace(action());
    } catch (...) {
      this->setState(platform::state::AsyncValue<T>::error(std::current_exception()));
      co_return;
    }
    platform::state::AsyncValue<T> outcome = co_await platform::state::guard(std::move(*running));
    this->setState(std::move(outcome));
  }
};

}  // namespace qv::accounts
