#pragma once

// The nodes of value, future and stream providers.

#include <functional>
#include <memory>
#include <optional>

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/graph.h"
#include "platform/state/ref.h"
#include "platform/state/state_cell.h"

namespace qv::platform::state::detail {

template <class T>
class ValueNode final : public Node {
 public:
  using Value = T;
  using Result = T;
  using Create = std::function<T(Ref&)>;

  explicit ValueNode(std::shared_ptr<const Create> create) : m_create(std::move(create)) {}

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
      next.emplace((*m_create)(ref));
    } catch (...) {
      setError(std::current_exception());
      m_cell.clear();
      stateChanged();
      return;
    }
    setError(nullptr);
    if (m_cell.set(std::move(*next))) stateChanged();
  }
  void deliver(const std::vector<std::shared_ptr<ListenerSlot>>& listeners) override { m_cell.deliver(*this, listeners); }
  const void* current() const override { return m_cell.current(); }

  std::shared_ptr<const Create> m_create;
  StateCell<T> m_cell;
};

// Shared by future and stream nodes: an asynchronous value that keeps its
// data or error while it is computed again.
template <class T>
class AsyncNode : public Node {
 public:
  using Value = AsyncValue<T>;

  AsyncValue<T> value() const { return *m_cell.current(); }

 protected:
  // Marks the value as loading (keeping earlier data or error) and runs the
  // create function; a throw becomes the error state and gives nothing.
  template <class R>
  std::optional<R> startBuild(const std::function<R(Ref&)>& create, Ref& ref) {
    const AsyncValue<T>* before = m_cell.current();
    settle(before ? before->refreshing() : AsyncValue<T>::loading());
    try {
      return create(ref);
    } catch (...) {
      settle(AsyncValue<T>::error(std::current_exception()));
      return std::nullopt;
    }
  }
  void settle(AsyncValue<T> next) {
    if (m_cell.set(std::move(next))) stateChanged();
  }

 private:
  void deliver(const std::vector<std::shared_ptr<ListenerSlot>>& listeners) override { m_cell.deliver(*this, listeners); }
  const void* current() const override { return m_cell.current(); }

  StateCell<AsyncValue<T>> m_cell;
};

template <class T>
class FutureNode final : public AsyncNode<T> {
 public:
  using Result = async::Task<T>;
  using Create = std::function<async::Task<T>(Ref&)>;

  explicit FutureNode(std::shared_ptr<const Create> create) : m_create(std::move(create)) {}

  static Create constant(T value) {
    return [value = std::move(value)](Ref&) { return ready(value); };
  }

 private:
  void build(Ref& ref) override {
    std::optional<async::Task<T>> task = this->startBuild(*m_create, ref);
    if (!task) return;
    complete(this, this->ref(), this->generation(), m_create, std::move(*task));
  }

  // Holds the ref and the create function (with a family's arguments) until
  // the computation ends; its outcome counts only for the build it belongs to.
  static async::Task<> complete(FutureNode* self, std::shared_ptr<Ref> ref, std::uint64_t generation,
                                [[maybe_unused]] std::shared_ptr<const Create> keep, async::Task<T> task) {
    AsyncValue<T> outcome = co_await guard(std::move(task));
    if (!ref->mounted() || self->generation() != generation) co_return;
    self->settle(std::move(outcome));
  }
  static async::Task<T> ready(T value) { co_return value; }

  std::shared_ptr<const Create> m_create;
};

template <class T>
class StreamNode final : public AsyncNode<T> {
 public:
  using Result = async::Stream<T>;
  using Create = std::function<async::Stream<T>(Ref&)>;

  explicit StreamNode(std::shared_ptr<const Create> create) : m_create(std::move(create)) {}

  static Create constant(T value) {
    return [value = std::move(value)](Ref&) { return async::Stream<T>::value(value); };
  }

 private:
  void build(Ref& ref) override {
    std::optional<async::Stream<T>> stream = this->startBuild(*m_create, ref);
    if (!stream) return;
    auto subscription = std::make_shared<async::Subscription>(stream->listen(
        [this](const T& value) { this->settle(AsyncValue<T>::data(value)); },
        [this](std::exception_ptr error) { this->settle(AsyncValue<T>::error(std::move(error))); }));
    ref.onDispose([subscription] { subscription->cancel(); });
  }

  std::shared_ptr<const Create> m_create;
};

}  // namespace qv::platform::state::detail
