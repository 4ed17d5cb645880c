#pragma once

// The type-erased core of the provider container: the dependency graph,
// recomputation order, listeners and deferred disposal.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/state/dirty_queue.h"
#include "platform/state/graph.h"
#include "platform/state/node_table.h"

class QObject;

namespace qv::platform::state::detail {

class ContainerCore : public std::enable_shared_from_this<ContainerCore> {
 public:
  explicit ContainerCore(std::vector<OverrideEntry> overrides);
  ~ContainerCore();
  ContainerCore(const ContainerCore&) = delete;
  ContainerCore& operator=(const ContainerCore&) = delete;

  // Builds the node when needed; an unobserved auto-dispose node is dropped
  // after the current event-loop turn.
  Node& read(const ProviderKey& key);
  // Makes `from` depend on `key` for its current build.
  Node& watch(Node& from, const ProviderKey& key);
  std::shared_ptr<ListenerSlot> listen(const ProviderKey& key, std::shared_ptr<ListenerSlot> slot,
                                       bool fireImmediately);
  void removeListener(const std::shared_ptr<ListenerSlot>& slot);
  void invalidate(const ProviderKey& key);
  void invalidate(Node& node);
  bool exists(const ProviderKey& key) const;
  void addDisposer(Node& node, std::function<void()> disposer);
  void retain(Node& node);
  void release(Node& node);

  // Called by Node::stateChanged().
  void changed(Node& node);

 private:
  Node& nodeFor(const ProviderKey& key);
  std::unique_ptr<Node> createNode(const ProviderKey& key) const;
  void ensureBuilt(Node& node);
  void runBuild(Node& node);
  void runDisposers(Node& node);
  Node& dependencyFor(Node& from, const ProviderKey& key);
  void link(Node& from, Node& dependency);
  void markDirty(Node& node);
  void dequeue(Node& node);
  Node* nextQueued();
  void flush();
  void notify(Node& node);
  void dropDependency(Node& dependant, Node& dependency);
  void scheduleDisposeIfUnused(Node& node);
  void disposePending();
  void dispose(Node& node);

  std::vector<OverrideEntry> m_overrides;
  NodeTable m_nodes;
  // Leaving the queue only clears a node's flag; its entry is skipped when
  // its turn comes.
  DirtyQueue m_queue;
  std::uint64_t m_queueSeq = 0;
  bool m_flushing = false;
  int m_buildDepth = 0;
  std::vector<Node*> m_pendingDispose;
  bool m_disposePosted = false;
  bool m_destroying = false;
  std::unique_ptr<QObject> m_context;  // receiver of the posted disposal pass
};

}  // namespace qv::platform::state::detail
