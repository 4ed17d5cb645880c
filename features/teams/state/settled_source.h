#pragma once

#include <exception>
#include <utility>

#include "platform/async/stream.h"
#include "platform/state/async_value.h"

namespace qv::teams {

// Never delivers: what keeps a stream provider loading.
template <class T>
platform::async::Stream<T> silentStream() {
  return platform::async::Stream<T>([](platform::async::Sink<T>) { return platform::async::Subscription(); });
}

// The source of a stream provider that waits for an asynchronous value it
// watches: silent while that value loads (also while it is computed again,
// so the provider keeps its own last value meanwhile), its error rethrown,
// else `then` of its data.
template <class T, class F>
auto afterSettled(const platform::state::AsyncValue<T>& value, F&& then) {
  using Source = decltype(then(std::declval<const T&>()));
  if (value.isLoading()) return silentStream<typename Source::value_type>();
  if (const platform::state::AsyncError* error = value.error()) std::rethrow_exception(error->exception);
  return Source(std::forward<F>(then)(*value.value()));
}

}  // namespace qv::teams
