#pragma once

#include <QMetaObject>

#include "platform/async/stream.h"

namespace qv::platform::device {

enum class LifecycleState { resumed, inactive, hidden, paused };

// Notices of the app's lifecycle; `resumed` when the app returns to the
// front.
class AppLifecycle {
 public:
  virtual ~AppLifecycle() = default;
  virtual async::Stream<LifecycleState> states() const = 0;
};

// Follows the application's state as the windowing system reports it.
class QtAppLifecycle final : public AppLifecycle {
 public:
  QtAppLifecycle();
  ~QtAppLifecycle() override;
  async::Stream<LifecycleState> states() const override { return states_.stream(); }

 private:
  async::StreamController<LifecycleState> states_;
  QMetaObject::Connection connection_;
};

// Emits states by hand, for tests.
class RecordingAppLifecycle final : public AppLifecycle {
 public:
  async::Stream<LifecycleState> states() const override { return states_.stream(); }
  void emitState(LifecycleState state) const { states_.add(state); }

 private:
  async::StreamController<LifecycleState> states_;
};

}  // namespace qv::platform::device
