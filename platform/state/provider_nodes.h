#pragma once

// The nodes of value, future and stream providers.

#include <functional>
#include <memory>
#include <optional>

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/graph.h"
#include "platform/state/recipe.h"
#include "platform/state/ref.h"
#include "platform/state/state_cell.h"

namespace qv::platform::state {
template <class T>
class FutureAccess;
}

namespace qv::platform::state::detail {

template <class T>
class ValueNode final : public Node {
 public:
  using Value = T;
  using Result = T;
  using Create = std::function<T(Ref&)>;

  explicit ValueNode(std::shared_ptr<const Recipe<T>> recipe) : m_recipe(std::move(recipe)) {}

  // Rethrows the failure of the last build.
  T value() const {
    if (error()) std::rethrow_exception(error());
    return *m_cell.current();
  }
  static Create constant(T value) {
    return [value = std::move(value)](Ref&) { return value; };
  }

 private:
  void build(Ref& ref) override {
    std::optional<T> next;
    try {
      next.emplace(m_recipe->run(ref, key().args.get()));
    } catch (...) {
      setError(std::current_exception());
      m_cell.clear();
      stateChanged();
      return;
    }
    setError(nullptr);
    if (m_cell.set(std::move(*next))) stateChanged();
  }
  void deliver(ListenerList& listeners) override { m_cell.deliver(*this, listeners); }
  const void* current() const override { return m_cell.current(); }

  std::shared_ptr<const Recipe<T>> m_recipe;
  StateCell<T> m_cell;
};

// Shared by future and stream nodes: an asynchronous value that keeps its
// data or error while it is computed again.
template <class T>
class AsyncNode : public Node {
 public:
  using Value = AsyncValue<T>;
  using Access = FutureAccess<T>;

  AsyncValue<T> value() const { return *m_cell.current(); }

  // The data of the current computation once it is no longer loading; its
  // error is rethrown, and a disposal meanwhile fails with DisposedRefError.
  async::Task<T> settledValue() {
    auto waiter = std::make_shared<async::detail::Race<T>>();
    const AsyncValue<T>& now = *m_cell.current();
    if (now.isLoading()) {
      m_waiters.push_back(waiter);
    } else {
      waiter->settle(outcomeOf(now));
    }
    return awaitSettled(std::move(waiter));
  }

 protected:
  // Marks the value as loading (keeping earlier data or error) and runs the
  // recipe; a throw becomes the error state and gives nothing.
  template <class R>
  std::optional<R> startBuild(const Recipe<R>& recipe, Ref& ref) {
    const AsyncValue<T>* before = m_cell.current();
    settle(before ? before->refreshing() : AsyncValue<T>::loading());
    try {
      return recipe.run(ref, this->key().args.get());
    } catch (...) {
      settle(AsyncValue<T>::error(std::current_exception()));
      return std::nullopt;
    }
  }
  void settle(AsyncValue<T> next) {
    if (!m_cell.set(std::move(next))) return;
    stateChanged();
    const AsyncValue<T>& now = *m_cell.current();
    if (now.isLoading() || m_waiters.empty()) return;
    for (auto& waiter : std::exchange(m_waiters, {})) waiter->settle(outcomeOf(now));
  }

 private:
  using Outcome = decltype(async::detail::Race<T>::outcome);

  static Outcome outcomeOf(const AsyncValue<T>& settled) {
    if (const T* data = settled.value()) return Outcome(std::in_place_index<1>, *data);
    return Outcome(std::in_place_index<2>, settled.error()->exception);
  }
  static async::Task<T> awaitSettled(std::shared_ptr<async::detail::Race<T>> waiter) {
    co_await async::detail::RaceAwaiter<T>(waiter);
    co_return waiter->take();
  }

  void deliver(ListenerList& listeners) override { m_cell.deliver(*this, listeners); }
  const void* current() const override { return m_cell.current(); }
  void disposed() override {
    for (auto& waiter : std::exchange(m_waiters, {}))
      waiter->settle(Outcome(std::in_place_index<2>, std::make_exception_ptr(DisposedRefError())));
  }

  StateCell<AsyncValue<T>> m_cell;
  std::vector<std::shared_ptr<async::detail::Race<T>>> m_waiters;
};

template <class T>
class FutureNode final : public AsyncNode<T> {
 public:
  using Result = async::Task<T>;
  using Create = std::function<async::Task<T>(Ref&)>;

  explicit FutureNode(std::shared_ptr<const Recipe<Result>> recipe) : m_recipe(std::move(recipe)) {}

  static Create constant(T value) {
    return [value = std::move(value)](Ref&) { return ready(value); };
  }

 private:
  void build(Ref& ref) override {
    std::optional<async::Task<T>> task = this->startBuild(*m_recipe, ref);
    if (!task) return;
    complete(this, this->ref(), this->generation(), m_recipe, this->key().args, std::move(*task));
  }

  // Holds the ref, the recipe and a family's arguments until the computation
  // ends; its outcome counts only for the build it belongs to.
  static async::Task<> complete(FutureNode* self, std::shared_ptr<Ref> ref, std::uint64_t generation,
                                [[maybe_unused]] std::shared_ptr<const Recipe<Result>> keepRecipe,
                                [[maybe_unused]] std::shared_ptr<const ArgsBase> keepArgs, async::Task<T> task) {
    AsyncValue<T> outcome = co_await guard(std::move(task));
    if (!ref->mounted() || self->generation() != generation) co_return;
    self->settle(std::move(outcome));
  }
  static async::Task<T> ready(T value) { co_return value; }

  std::shared_ptr<const Recipe<Result>> m_recipe;
};

template <class T>
class StreamNode final : public AsyncNode<T> {
 public:
  using Result = async::Stream<T>;
  using Create = std::function<async::Stream<T>(Ref&)>;

  explicit StreamNode(std::shared_ptr<const Recipe<Result>> recipe) : m_recipe(std::move(recipe)) {}

  static Create constant(T value) {
    return [value = std::move(value)](Ref&) { return async::Stream<T>::value(value); };
  }

 private:
  void build(Ref& ref) override {
    std::optional<async::Stream<T>> stream = this->startBuild(*m_recipe, ref);
    if (!stream) return;
    auto subscription = std::make_shared<async::Subscription>();
    try {
      *subscription =
          stream->listen([this](const T& value) { this->settle(AsyncValue<T>::data(value)); },
                         [this](std::exception_ptr error) { this->settle(AsyncValue<T>::error(std::move(error))); });
    } catch (...) {
      this->settle(AsyncValue<T>::error(std::current_exception()));
      return;
    }
    ref.onDispose([subscription] { subscription->cancel(); });
  }

  std::shared_ptr<const Recipe<Result>> m_recipe;
};

}  // namespace qv::platform::state::detail

namespace qv::platform::state {

// What `provider.future()` gives for a future or stream provider: watch or
// read it for a task of its settled data (see AsyncNode::settledValue).
template <class T>
class FutureAccess {
 public:
  using Value = async::Task<T>;
  explicit FutureAccess(detail::ProviderKey key) : m_key(std::move(key)) {}
  const detail::ProviderKey& key() const { return m_key; }
  static Value valueOf(detail::Node& node) { return static_cast<detail::AsyncNode<T>&>(node).settledValue(); }

 private:
  detail::ProviderKey m_key;
};

}  // namespace qv::platform::state
