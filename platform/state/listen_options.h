#pragma once

#include <exception>
#include <functional>

#include "platform/state/graph.h"

namespace qv::platform::state {

struct ListenOptions {
  // Also call the listener at once with the current value (previous null).
  bool fireImmediately = false;
  // Called instead of the listener when a plain provider's build failed; a
  // failure without it is logged.
  std::function<void(std::exception_ptr)> onError;
};

// Called with the value before the change (null when there was none) and
// the new value.
template <class V>
using ChangeListener = std::function<void(const V* previous, const V& next)>;

namespace detail {

void logListenerError(const Node& node);

template <class V>
class TypedListener final : public ListenerSlot {
 public:
  TypedListener(ChangeListener<V> onChange, std::function<void(std::exception_ptr)> onError)
      : m_onChange(std::move(onChange)), m_onError(std::move(onError)) {}

  void changed(const Node& node, const void* previous, const void* next) override {
    if (next) {
      m_onChange(static_cast<const V*>(previous), *static_cast<const V*>(next));
    } else if (m_onError) {
      m_onError(node.error());
    } else {
      logListenerError(node);
    }
  }

 private:
  ChangeListener<V> m_onChange;
  std::function<void(std::exception_ptr)> m_onError;
};

template <class V>
std::shared_ptr<ListenerSlot> typedListener(ChangeListener<V> onChange,
                                            std::function<void(std::exception_ptr)> onError) {
  return std::make_shared<TypedListener<V>>(std::move(onChange), std::move(onError));
}

}  // namespace detail
}  // namespace qv::platform::state
