/*
 * Implements the real clock with system wall time and one heap-allocated single-shot QTimer per
 * request.
 */
#include "platform/async/clock.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace qv::platform::async {

namespace {

class SystemClock final : public Clock {
 public:
  std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }

  TimerHandle startTimer(std::chrono::milliseconds delay, std::function<void()> callback) override {
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [timer, callback = std::move(callback)] {
      // Deletion is deferred because the timer is still emitting timeout at this point.
      timer->deleteLater();
      callback();
    });
    timer->start(delay);
    // Becomes null once the timer is deleted, so cancelling long after it fired touches no freed
    // memory.
    QPointer<QTimer> guard(timer);
    return TimerHandle([guard] {
      if (!guard) return;
      guard->stop();
      guard->deleteLater();
    });
  }
};

}  // namespace

Clock& Clock::system() {
  static SystemClock clock;
  return clock;
}

}  // namespace qv::platform::async
