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
std::function<void(const Node&, const void*, const void*)> typedListener(
    ChangeListener<V> onChange, std::function<void(std::exception_ptr)> onError) {
  return [onChange = std::move(onChange), onError = std::move(onError)](const Node& node, const void* previous,
                                                                        const void* next) {
    if (next) {
      onChange(static_cast<const V*>(previous), *static_cast<const V*>(next));
    } else if (onError) {
      onError(node.error());
    } else {
      logListenerError(node);
    }
  };
}

}  // namespace detail
}  // namespace qv::platform::state
