#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/state/container_core.h"
#include "platform/state/graph.h"
#include "platform/state/listen_options.h"
#include "platform/state/providers.h"

namespace qv::platform::state {

class ConsumerWidget;

namespace detail {

// A listener's registration; removing it twice, or after the container is
// gone, is harmless.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  ListenerHandle(std::weak_ptr<ContainerCore> core, std::shared_ptr<ListenerSlot> slot);
  ListenerHandle(ListenerHandle&& other) noexcept;
  ListenerHandle& operator=(ListenerHandle&& other) noexcept;
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;
  ~ListenerHandle();

  void close();
  // The listened node, or null once closed or the container is gone.
  Node* node() const;

 private:
  std::weak_ptr<ContainerCore> m_core;
  std::shared_ptr<ListenerSlot> m_slot;
};

}  // namespace detail

// Keeps a provider listened (and so alive) until closed or destroyed.
template <class V>
class ProviderSubscription {
 public:
  ProviderSubscription() = default;
  ProviderSubscription(detail::ListenerHandle handle, V (*valueOf)(detail::Node&))
      : m_handle(std::move(handle)), m_valueOf(valueOf) {}

  void close() { m_handle.close(); }
  bool active() const { return m_handle.node() != nullptr; }
  // The current value; throws std::logic_error once closed.
  V read() const {
    detail::Node* node = m_handle.node();
    if (!node) throw std::logic_error("read through a closed provider subscription");
    return m_valueOf(*node);
  }

 private:
  detail::ListenerHandle m_handle;
  V (*m_valueOf)(detail::Node&) = nullptr;
};

// Owns every provider's state. Recomputation is synchronous: when a state
// changes, what depends on it is rebuilt at once, each dependant once and
// after everything it depends on. A failed provider keeps its error until it
// is invalidated or something it watches changes; nothing is retried.
class Container {
 public:
  explicit Container(std::vector<Override> overrides = {});
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  template <class P>
  typename P::Value read(const P& provider) {
    return P::valueOf(m_core->read(provider.key()));
  }
  // Does not call the listener for the current value unless asked to.
  template <class P>
  ProviderSubscription<typename P::Value> listen(const P& provider, ChangeListener<typename P::Value> onChange,
                                                 ListenOptions options = {}) {
    auto slot = m_core->listen(
        provider.key(), detail::typedListener<typename P::Value>(std::move(onChange), std::move(options.onError)),
        options.fireImmediately);
    return ProviderSubscription<typename P::Value>(detail::ListenerHandle(m_core, std::move(slot)), &P::valueOf);
  }
  // Rebuilds the provider now when it is listened, else on its next read.
  template <class P>
  void invalidate(const P& provider) {
    m_core->invalidate(provider.key());
  }
  template <class P>
  typename P::Value refresh(const P& provider) {
    invalidate(provider);
    return read(provider);
  }
  // Whether the provider currently has a state in this container.
  template <class P>
  bool exists(const P& provider) const {
    return m_core->exists(provider.key());
  }

 private:
  friend class ConsumerWidget;
  std::shared_ptr<detail::ContainerCore> m_core;
};

}  // namespace qv::platform::state
