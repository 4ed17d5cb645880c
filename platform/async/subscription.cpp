#include "platform/async/subscription.h"

#include <utility>

namespace qv::platform::async {

Subscription::Subscription(std::function<void()> onCancel) : m_onCancel(std::move(onCancel)) {}

Subscription::Subscription(Subscription&& other) noexcept : m_onCancel(std::exchange(other.m_onCancel, {})) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    cancel();
    m_onCancel = std::exchange(other.m_onCancel, {});
  }
  return *this;
}

Subscription::~Subscription() { cancel(); }

void Subscription::cancel() {
  // Taken out first so a stop action that re-enters cancel() runs only once.
  auto onCancel = std::exchange(m_onCancel, {});
  if (onCancel) onCancel();
}

}  // namespace qv::platform::async
