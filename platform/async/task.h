#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/async/clock.h"

namespace qv::platform::async {

// An asynchronous computation; it starts at once. A failure is a thrown
// exception that co_await rethrows.
template <class T = void>
using Task = QCoro::Task<T>;

// Raised by withTimeout when the time limit passes first.
class TimeoutError : public std::runtime_error {
 public:
  explicit TimeoutError(std::chrono::milliseconds limit);
  std::chrono::milliseconds limit() const { return m_limit; }

 private:
  std::chrono::milliseconds m_limit;
};

// Runs a task without waiting for it; a failure is logged with `what`.
void spawn(Task<> task, QString what);

// Completes after `duration` on `clock` (at once when it is not positive).
Task<> delay(std::chrono::milliseconds duration, Clock& clock = Clock::system());

namespace detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// The first of a task's outcome and its time limit to arrive wins.
template <class T>
struct Race {
  std::variant<std::monostate, Stored<T>, std::exception_ptr> outcome;
  std::coroutine_handle<> waiter;

  bool settled() const { return outcome.index() != 0; }
  void settle(decltype(outcome) value) {
    if (settled()) return;
    outcome = std::move(value);
    if (auto waiting = std::exchange(waiter, {})) waiting.resume();
  }
  T take() {
    if (auto* error = std::get_if<std::exception_ptr>(&outcome)) std::rethrow_exception(*error);
    if constexpr (!std::is_void_v<T>) return std::move(std::get<1>(outcome));
  }
};

// Awaiters here have constructors: GCC 12 destroys a brace-initialised
// aggregate temporary twice when it is co_awaited.
template <class T>
struct RaceAwaiter {
  explicit RaceAwaiter(std::shared_ptr<Race<T>> race) : race(std::move(race)) {}
  std::shared_ptr<Race<T>> race;
  bool await_ready() const noexcept { return race->settled(); }
  void await_suspend(std::coroutine_handle<> handle) noexcept { race->waiter = handle; }
  void await_resume() const noexcept {}
};

template <class T>
Task<> settleFrom(std::shared_ptr<Race<T>> race, Task<T> task) {
  std::variant<std::monostate, Stored<T>, std::exception_ptr> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      outcome.template emplace<1>();
    } else {
      outcome.template emplace<1>(co_await task);
    }
  } catch (...) {
    outcome = std::current_exception();
  }
  race->settle(std::move(outcome));
}

// A local event loop for waitFor; kept out of line so this header stays light.
class LocalLoop {
 public:
  LocalLoop();
  ~LocalLoop();
  void run();
  void quit();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

template <class T>
Task<> settleAndQuit(std::shared_ptr<Race<T>> race, Task<T> task, LocalLoop& loop) {
  co_await settleFrom(race, std::move(task));
  loop.quit();
}

}  // namespace detail

// Fails with TimeoutError when `task` has not finished within `limit`. The
// task keeps running; its late outcome is dropped.
template <class T>
Task<T> withTimeout(Task<T> task, std::chrono::milliseconds limit, Clock& clock = Clock::system()) {
  auto race = std::make_shared<detail::Race<T>>();
  TimerHandle timer =
      clock.startTimer(limit, [race, limit] { race->settle(std::make_exception_ptr(TimeoutError(limit))); });
  detail::settleFrom(race, std::move(task));
  co_await detail::RaceAwaiter<T>(race);
  co_return race->take();
}

// Waits for every task (they already run side by side) and gives their
// results in order; when any failed, rethrows the first failure in order
// after all have finished.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> whenAll(std::vector<Task<T>> tasks) {
  std::vector<std::optional<T>> results(tasks.size());
  std::exception_ptr firstError;
  for (size_t i = 0; i < tasks.size(); ++i) {
    try {
      results[i].emplace(co_await tasks[i]);
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
  std::vector<T> values;
  values.reserve(results.size());
  for (auto& result : results) values.push_back(std::move(*result));
  co_return values;
}

Task<> whenAll(std::vector<Task<>> tasks);

namespace detail {
struct WaitFor {
  template <class T>
  T operator()(Task<T> task) const {
    auto race = std::make_shared<Race<T>>();
    LocalLoop loop;
    settleAndQuit(race, std::move(task), loop);
    if (!race->settled()) loop.run();
    return race->take();
  }
};
}  // namespace detail

// Runs a local event loop until a task finishes; returns its value or
// rethrows its failure. For tests and start-up code, never inside a view.
// A function object, so that argument-dependent lookup cannot pick the
// coroutine library's own waitFor, which loses failures.
inline constexpr detail::WaitFor waitFor{};

}  // namespace qv::platform::async
