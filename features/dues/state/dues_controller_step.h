#pragma once

#include <functional>
#include <optional>

#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::dues {

// A dues controller: its state is data holding the last operation's result
// (none at first), loading while one runs, or its error.
template <class T>
class DuesController : public platform::state::Notifier<platform::state::AsyncValue<std::optional<T>>> {
 public:
  using Value = platform::state::AsyncValue<std::optional<T>>;
  Value build() override { return Value::data(std::nullopt); }

 protected:
  // Loading, then the body's result or its error; true unless it failed.
  // The controller stays alive while the body runs.
  platform::async::Task<bool> step(std::function<platform::async::Task<std::optional<T>>()> body) {
    const auto keep = this->keepSelf();
    this->setState(Value::loading());
    std::optional<platform::async::Task<std::optional<T>>> running;
    try {
      running.emplace(body());
    } catch (...) {
      this->setState(Value::error(std::current_exception()));
      co_return false;
    }
    Value outcome = co_await platform::state::guard(std::move(*running));
    const bool succeeded = !outcome.hasError();
    this->setState(std::move(outcome));
    co_return succeeded;
  }
};

}  // namespace qv::dues
