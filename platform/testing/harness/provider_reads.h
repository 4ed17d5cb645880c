#pragma once

// Provider reads for tests: a provider kept listened for as long as its
// subscription lives, and an asynchronous provider's data once the event
// loop is idle (a failure or a value still loading fails the test).

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/state/container.h"
#include "platform/testing/harness/feature_harness.h"

namespace qv::platform::testing {

template <class P>
state::ProviderSubscription<typename P::Value> keepListened(state::Container& container, const P& provider) {
  return container.listen(provider, [](const auto*, const auto&) {});
}

template <class P>
auto settledData(FeatureHarness& harness, const P& provider) {
  const auto listened = keepListened(harness.container(), provider);
  harness.settle();
  const auto value = listened.read();
  if (value.hasError())
    ADD_FAILURE() << provider.toString().toStdString() << ": " << value.error()->message().toStdString();
  EXPECT_FALSE(value.isLoading()) << provider.toString().toStdString();
  using Data = std::remove_cvref_t<decltype(*value.value())>;
  return value.value() ? *value.value() : Data{};
}

}  // namespace qv::platform::testing
