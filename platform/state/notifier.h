#pragma once

// Controllers: provider-owned objects whose build gives the first state and
// whose methods change it.
//   class Counter : public Notifier<int> { public: int build() override { return 0; }
//                                          void increment() { setState(state() + 1); } };
//   const NotifierProvider<Counter> counterProvider("counterProvider");  // a header declares it extern
//   container.read(counterProvider.notifier())->increment();

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/graph.h"
#include "platform/state/providers.h"
#include "platform/state/recipe.h"
#include "platform/state/ref.h"
#include "platform/state/state_cell.h"

namespace qv::platform::state {

template <class N>
class NotifierAccess;

namespace detail {

template <class N>
class NotifierNode;

class NotifierNodeBase : public Node {
 public:
  void controllerChanged() { stateChanged(); }
};

// The part of a controller that does not depend on its state type.
class NotifierCore {
 public:
  virtual ~NotifierCore() = default;

  // False once the provider was disposed; state writes are then ignored.
  bool mounted() const { return m_node != nullptr; }

 protected:
  // The provider's ref; it outlives the provider (see Ref).
  Ref& ref() const;
  // Keeps this controller alive across a running operation.
  std::shared_ptr<NotifierCore> keepSelf() const { return m_self.lock(); }
  std::uint64_t buildGeneration() const { return m_node ? m_node->generation() : 0; }
  void changed() {
    if (m_node) m_node->controllerChanged();
  }

 private:
  template <class>
  friend class NotifierNode;
  virtual void runBuild() = 0;
  virtual void failBuild() = 0;
  virtual void deliver(const Node& node, ListenerList& listeners) = 0;
  virtual const void* currentState() const = 0;

  NotifierNodeBase* m_node = nullptr;
  std::shared_ptr<Ref> m_ref;
  std::weak_ptr<NotifierCore> m_self;
};

template <class S>
class NotifierState : public NotifierCore {
 public:
  using State = S;

  // Throws std::logic_error before the first build.
  const S& state() const {
    if (!m_cell.current()) throw std::logic_error("controller state read before it was built");
    return *m_cell.current();
  }

 protected:
  const S* stateOrNull() const { return m_cell.current(); }
  // Ignored once the provider was disposed; an equal state changes nothing.
  void setState(S next) {
    if (!mounted()) return;
    if (m_cell.set(std::move(next))) changed();
  }

 private:
  void failBuild() final { m_cell.clear(); }
  void deliver(const Node& node, ListenerList& listeners) final { m_cell.deliver(node, listeners); }
  const void* currentState() const final { return m_cell.current(); }

  StateCell<S> m_cell;
};

}  // namespace detail

// A controller with a plain state.
template <class S>
class Notifier : public detail::NotifierState<S> {
 public:
  virtual S build() = 0;

 private:
  void runBuild() final { this->setState(build()); }
};

// A controller whose state is an asynchronous value: loading (keeping the
// earlier data or error) while build runs, then its outcome.
template <class S>
class AsyncNotifier : public detail::NotifierState<AsyncValue<S>> {
 public:
  virtual async::Task<S> build() = 0;

 private:
  void runBuild() final {
    const AsyncValue<S>* before = this->stateOrNull();
    this->setState(before ? before->refreshing() : AsyncValue<S>::loading());
    std::optional<async::Task<S>> task;
    try {
      task.emplace(build());
    } catch (...) {
      this->setState(AsyncValue<S>::error(std::current_exception()));
      return;
    }
    complete(this->keepSelf(), this, this->buildGeneration(), std::move(*task));
  }
  static async::Task<> complete([[maybe_unused]] std::shared_ptr<detail::NotifierCore> keep, AsyncNotifier* self,
                                std::uint64_t generation, async::Task<S> task) {
    AsyncValue<S> outcome = co_await guard(std::move(task));
    if (!self->mounted() || self->buildGeneration() != generation) co_return;
    self->setState(std::move(outcome));
  }
};

// The base of action controllers: the state is data (empty) until an action
// runs through runAction.
class ActionController : public Notifier<AsyncValue<Empty>> {
 public:
  AsyncValue<Empty> build() override { return AsyncValue<Empty>::data(Empty{}); }

 private:
  friend async::Task<bool> runAction(ActionController& controller, std::function<async::Task<>()> action);
};

// Sets the state to loading, runs the action under a guard, stores data or
// the error (with its stack trace) and returns true unless it failed. The
// controller stays alive while the action runs; when its provider was
// disposed meanwhile the outcome is dropped.
async::Task<bool> runAction(ActionController& controller, std::function<async::Task<>()> action);

namespace detail {

template <class N>
class NotifierNode final : public NotifierNodeBase {
 public:
  using Value = typename N::State;
  using Result = std::shared_ptr<N>;
  using Create = std::function<std::shared_ptr<N>(Ref&)>;
  using NotifierAccess = state::NotifierAccess<N>;

  explicit NotifierNode(std::shared_ptr<const Recipe<Result>> recipe) : m_recipe(std::move(recipe)) {}

  static Create defaultCreate() {
    return [](Ref&) { return std::make_shared<N>(); };
  }
  template <class... Args>
  static auto defaultFamilyCreate() {
    return [](Ref&, const Args&... args) { return std::make_shared<N>(args...); };
  }

  Value value() const {
    if (error()) std::rethrow_exception(error());
    return m_controller->state();
  }
  std::shared_ptr<N> controller() const {
    if (!m_controller) std::rethrow_exception(error());
    return m_controller;
  }

 private:
  void build(Ref& ref) override {
    try {
      if (!m_controller) {
        m_controller = m_recipe->run(ref, key().args.get());
        NotifierCore& core = *m_controller;
        core.m_node = this;
        core.m_ref = this->ref();
        core.m_self = m_controller;
      }
      static_cast<NotifierCore&>(*m_controller).runBuild();
      setError(nullptr);
    } catch (...) {
      setError(std::current_exception());
      if (m_controller) static_cast<NotifierCore&>(*m_controller).failBuild();
      stateChanged();
    }
  }
  void deliver(ListenerList& listeners) override {
    if (m_controller) static_cast<NotifierCore&>(*m_controller).deliver(*this, listeners);
  }
  const void* current() const override {
    return m_controller && !error() ? static_cast<const NotifierCore&>(*m_controller).currentState() : nullptr;
  }
  void disposed() override {
    if (m_controller) static_cast<NotifierCore&>(*m_controller).m_node = nullptr;
  }

  std::shared_ptr<const Recipe<Result>> m_recipe;
  std::shared_ptr<N> m_controller;
};

}  // namespace detail

// What `provider.notifier()` gives: watch or read it for the controller.
template <class N>
class NotifierAccess {
 public:
  using Value = std::shared_ptr<N>;
  explicit NotifierAccess(detail::ProviderKey key) : m_key(std::move(key)) {}
  const detail::ProviderKey& key() const { return m_key; }
  static Value valueOf(detail::Node& node) { return static_cast<detail::NotifierNode<N>&>(node).controller(); }

 private:
  detail::ProviderKey m_key;
};

// A provider owning a controller N (a Notifier, AsyncNotifier or
// ActionController); a family constructs N from its arguments.
template <class N>
using NotifierProvider = ProviderKind<detail::NotifierNode<N>>;

}  // namespace qv::platform::state
