#pragma once

#include <functional>

namespace qv::platform::async {

// Move-only handle on something that can be stopped: a stream listener, a
// timer. Cancelling runs the stop action once; destruction cancels.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> onCancel);
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription();

  void cancel();
  bool active() const { return static_cast<bool>(m_onCancel); }

 private:
  std::function<void()> m_onCancel;
};

}  // namespace qv::platform::async
