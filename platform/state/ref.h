#pragma once

#include <functional>

#include "platform/async/subscription.h"
#include "platform/state/graph.h"
#include "platform/state/listen_options.h"

namespace qv::platform::state {

// While held, the provider member is not disposed even without listeners.
using KeepAliveLink = async::Subscription;

// A provider's handle on the container, given to its create function and
// to its controller. It stays valid for as long as anyone holds it; once the
// provider is disposed, mounted() is false and every other call throws
// DisposedRefError.
class Ref {
 public:
  explicit Ref(detail::Node& node) : m_node(&node) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  bool mounted() const { return m_node != nullptr; }

  // The value, rebuilding this provider whenever it changes.
  template <class P>
  typename P::Value watch(const P& provider) {
    return P::valueOf(watchNode(provider.key()));
  }
  // The value, without a dependency.
  template <class P>
  typename P::Value read(const P& provider) {
    return P::valueOf(readNode(provider.key()));
  }
  // Listens until this provider is rebuilt or disposed.
  template <class P>
  void listen(const P& provider, ChangeListener<typename P::Value> onChange, ListenOptions options = {}) {
    listenNode(provider.key(),
               detail::typedListener<typename P::Value>(std::move(onChange), std::move(options.onError)),
               options.fireImmediately);
  }
  template <class P>
  void invalidate(const P& provider) {
    invalidateKey(provider.key());
  }
  void invalidateSelf();
  // Runs before the next rebuild and on disposal.
  void onDispose(std::function<void()> callback);
  KeepAliveLink keepAlive();

 private:
  friend class detail::ContainerCore;
  detail::Node& node() const;
  void detach() { m_node = nullptr; }
  detail::Node& watchNode(const detail::ProviderKey& key);
  detail::Node& readNode(const detail::ProviderKey& key);
  void listenNode(const detail::ProviderKey& key, std::shared_ptr<detail::ListenerSlot> listener, bool fireImmediately);
  void invalidateKey(const detail::ProviderKey& key);

  detail::Node* m_node;
};

}  // namespace qv::platform::state
