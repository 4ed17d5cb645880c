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
  async::Stream<LifecycleState> states() const override { return m_states.stream(); }

 private:
  async::StreamController<LifecycleState> m_states;
  QMetaObject::Connection m_connection;
};

}  // namespace qv::platform::device
