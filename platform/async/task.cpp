/*
 * Provides coroutine helpers: running a task with its failure logged, waiting on a clock, and
 * awaiting a group of tasks. It also wraps a nested Qt event loop behind a small run and quit
 * interface. Waiting goes through the given Clock, so a test clock can control when a delay ends.
 */
#include "platform/async/task.h"

#include <QEventLoop>
#include <QtDebug>

namespace qv::platform::async {

namespace {

// Both parameters are taken by value, so they live in the coroutine frame while the task is
// awaited.
Task<> runLogged(Task<> task, QString what) {
  try {
    co_await task;
  } catch (const std::exception& error) {
    qWarning().noquote() << "Background task failed:" << what << "-" << error.what();
  } catch (...) {
    qWarning().noquote() << "Background task failed:" << what << "- unknown error";
  }
}

// Has a constructor: GCC 12 destroys a brace-initialised aggregate
// temporary twice when it is co_awaited.
struct DelayAwaiter {
  DelayAwaiter(Clock& clock, std::chrono::milliseconds duration) : clock(clock), duration(duration) {}
  Clock& clock;
  std::chrono::milliseconds duration;
  TimerHandle timer;

  // A zero or negative duration continues at once, without a timer or a trip through the event
  // loop.
  bool await_ready() const noexcept { return duration <= std::chrono::milliseconds(0); }
  void await_suspend(std::coroutine_handle<> handle) {
    // The handle is kept in the awaiter, which lives in the suspended coroutine's frame;
    // destroying that frame cancels the timer, so it cannot resume a dead coroutine.
    timer = clock.startTimer(duration, [handle] { handle.resume(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace

TimeoutError::TimeoutError(std::chrono::milliseconds limit)
    : std::runtime_error("timed out after " + std::to_string(limit.count()) + " ms"), m_limit(limit) {}

void spawn(Task<> task, QString what) { runLogged(std::move(task), std::move(what)); }

Task<> delay(std::chrono::milliseconds duration, Clock& clock) { co_await DelayAwaiter(clock, duration); }

Task<> whenAll(std::vector<Task<>> tasks) {
  std::exception_ptr firstError;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      // Later tasks are still awaited after a failure. First means vector order, not time: if
      // tasks 0 and 2 fail, the error of task 0 is rethrown even when task 2 failed sooner.
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

namespace detail {

struct LocalLoop::Impl {
  QEventLoop loop;
};

LocalLoop::LocalLoop() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying the owned Impl needs its complete type.
LocalLoop::~LocalLoop() = default;
void LocalLoop::run() { m_impl->loop.exec(); }
void LocalLoop::quit() { m_impl->loop.quit(); }

}  // namespace detail

}  // namespace qv::platform::async
