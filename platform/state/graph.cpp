/*
 * Runs the provider graph: builds nodes on demand, records which node watched which, and rebuilds
 * or disposes of them as states change. Watching links two nodes, so a later change marks the
 * dependant dirty and queues it. flush then rebuilds queued nodes that have a dependant or
 * listener; the others stay dirty until they are next asked for. A node left without observers or
 * keep-alive links is disposed of in a later event-loop turn, unless its definition keeps it
 * alive.
 */
#include "platform/state/container_core.h"

#include <QObject>
#include <QtDebug>
#include <algorithm>

#include "platform/state/listen_options.h"
#include "platform/state/ref.h"

namespace qv::platform::state {

CircularDependencyError::CircularDependencyError(const QString& provider)
    : std::logic_error(("circular dependency: " + provider + " depends on itself").toStdString()) {}

DisposedRefError::DisposedRefError() : std::logic_error("provider ref used after its provider was disposed") {}

void Ref::invalidateSelf() { node().container().invalidate(node()); }

void Ref::onDispose(std::function<void()> callback) { node().container().addDisposer(node(), std::move(callback)); }

// The link holds the container weakly and the node by plain pointer. That pointer stays valid
// while the container lives, because a node with a positive link count is not disposed of.
KeepAliveLink Ref::keepAlive() {
  detail::Node& self = node();
  self.container().retain(self);
  std::weak_ptr<detail::ContainerCore> weak = self.container().shared_from_this();
  detail::Node* target = &self;
  return KeepAliveLink([weak, target] {
    if (auto core = weak.lock()) core->release(*target);
  });
}

detail::Node& Ref::watchNode(const detail::ProviderKey& key) {
  detail::Node& self = node();
  return self.container().watch(self, key);
}

// Unlike watchNode this links nothing, so a later change of the provider read does not rebuild the
// reader.
detail::Node& Ref::readNode(const detail::ProviderKey& key) { return node().container().read(key); }

void Ref::listenNode(const detail::ProviderKey& key, std::shared_ptr<detail::ListenerSlot> listener,
                     bool fireImmediately) {
  detail::Node& self = node();
  auto& core = self.container();
  auto slot = core.listen(key, std::move(listener), fireImmediately);
  // Registered on the listening node, so its next build or its disposal ends the subscription and
  // rebuilds do not pile up listeners.
  core.addDisposer(self, [&core, slot] { core.removeListener(slot); });
}

void Ref::invalidateKey(const detail::ProviderKey& key) { node().container().invalidate(key); }

detail::Node& Ref::node() const {
  if (!m_node) throw DisposedRefError();
  return *m_node;
}

namespace detail {

// Needs a stored error: rethrowing it is how the message inside an exception_ptr is reached.
void logListenerError(const Node& node) {
  try {
    std::rethrow_exception(node.error());
  } catch (const std::exception& error) {
    qWarning().noquote() << "Unhandled provider failure:" << node.describe() << "-" << error.what();
  } catch (...) {
    qWarning().noquote() << "Unhandled provider failure:" << node.describe();
  }
}

bool ProviderKey::operator==(const ProviderKey& other) const {
  if (def != other.def) return false;
  // Two keys without arguments match; one with and one without do not. The definitions are equal
  // by here, which equals() relies on.
  if (!args || !other.args) return !args && !other.args;
  return args->hash() == other.args->hash() && args->equals(*other.args);
}

QString ProviderKey::toString() const { return args ? def->name() + "(" + args->print() + ")" : def->name(); }

size_t ProviderKeyHash::operator()(const ProviderKey& key) const {
  const size_t base = std::hash<const void*>{}(key.def.get());
  return key.args ? base ^ (key.args->hash() + 0x9e3779b97f4a7c15ULL + (base << 6) + (base >> 2)) : base;
}

void ListenerList::add(std::shared_ptr<ListenerSlot> slot) {
  m_slots.push_back(std::move(slot));
  ++m_live;
}

// While a change is being told the slot stays in place, so the indexes of the running loop hold.
// removeListener has already nulled its node, and the end of the telling drops it.
void ListenerList::remove(const ListenerSlot& slot) {
  --m_live;
  if (m_telling == 0) m_slots.removeIf([&slot](const auto& each) { return each.get() == &slot; });
}

void ListenerList::clear() {
  for (auto& slot : m_slots) slot->node = nullptr;
  m_slots.clear();
  m_live = 0;
}

void ListenerList::dropBlanks() {
  m_slots.removeIf([](const auto& each) { return !each->node; });
}

Node::Node() = default;
Node::~Node() = default;

void Node::stateChanged() { m_container->changed(*this); }

ContainerCore::ContainerCore(std::vector<OverrideEntry> overrides)
    : m_overrides(std::move(overrides)), m_context(std::make_unique<QObject>()) {}

ContainerCore::~ContainerCore() {
  // From here on flush, removeListener and scheduleDisposeIfUnused return early, so disposers
  // cannot start rebuilds or queue disposals during teardown.
  m_destroying = true;
  m_queue.clear();
  // Dependants first, so no node outlives one it watches.
  std::vector<Node*> order = m_nodes.nodes();
  std::sort(order.begin(), order.end(), [](Node* a, Node* b) { return a->m_height > b->m_height; });
  // Refs first: nothing resumed by a disposal below may reach this container.
  for (Node* node : order) {
    node->m_listeners.clear();
    node->m_ref->detach();
  }
  for (Node* node : order) {
    auto disposers = std::move(node->m_disposers);
    for (auto& disposer : disposers) disposer();
    node->disposed();
  }
  m_nodes.clear();
}

Node& ContainerCore::nodeFor(const ProviderKey& key) {
  const size_t hash = NodeTable::hashOf(key);
  if (Node* found = m_nodes.find(key, hash)) return *found;
  auto node = createNode(key);
  node->m_container = this;
  // Set before the insert, since the table finds a node by the key it holds.
  node->m_key = key;
  node->m_ref = std::make_shared<Ref>(*node);
  return m_nodes.insert(std::move(node), hash);
}

// An override for the exact key wins over one for the whole family, whatever their order. With
// overrides for f and f(3), f(3) gets the second and f(4) the first.
std::unique_ptr<Node> ContainerCore::createNode(const ProviderKey& key) const {
  const ProviderDef* familyWide = nullptr;
  for (const auto& entry : m_overrides) {
    if (entry.key == key) return entry.replacement->createNode();
    if (key.args && !entry.key.args && entry.key.def == key.def) familyWide = entry.replacement.get();
  }
  return familyWide ? familyWide->createNode() : key.def->createNode();
}

Node& ContainerCore::read(const ProviderKey& key) {
  Node& node = nodeFor(key);
  ensureBuilt(node);
  scheduleDisposeIfUnused(node);
  flush();
  return node;
}

Node& ContainerCore::watch(Node& from, const ProviderKey& key) {
  Node& dependency = dependencyFor(from, key);
  // ensureBuilt catches a cycle only while the node is building; a watch made after its build
  // would otherwise link the node to itself.
  if (&dependency == &from) throw CircularDependencyError(from.describe());
  ensureBuilt(dependency);
  link(from, dependency);
  return dependency;
}

// A build mostly watches what the last one did, in the same order: the next
// dependency of the last build is tried before the lookup.
Node& ContainerCore::dependencyFor(Node& from, const ProviderKey& key) {
  if (from.m_watched < from.m_dependencies.size()) {
    Node* expected = from.m_dependencies[from.m_watched];
    if (expected->m_key == key) return *expected;
  }
  return nodeFor(key);
}

// Moves `dependency` to the watched part of the list, keeping the order of
// the rest, so the last build's dependencies left over are dropped in order.
void ContainerCore::link(Node& from, Node& dependency) {
  auto& dependencies = from.m_dependencies;
  const auto watched = dependencies.begin() + static_cast<std::ptrdiff_t>(from.m_watched);
  if (watched == dependencies.end() || *watched != &dependency) {
    if (std::find(dependencies.begin(), watched, &dependency) != watched) return;
    const auto found = std::find(watched, dependencies.end(), &dependency);
    if (found == dependencies.end()) {
      dependencies.insert(watched, &dependency);
      // Only a new dependency needs the back link; one moved forward still has it from the last
      // build.
      dependency.m_dependants.push_back(&from);
    } else {
      std::rotate(watched, found, found + 1);
    }
  }
  ++from.m_watched;
  from.m_height = std::max(from.m_height, dependency.m_height + 1);
}

std::shared_ptr<ListenerSlot> ContainerCore::listen(const ProviderKey& key, std::shared_ptr<ListenerSlot> slot,
                                                    bool fireImmediately) {
  Node& node = nodeFor(key);
  ensureBuilt(node);
  slot->node = &node;
  // Added after the build, so a change reported by that build does not reach the new listener.
  node.m_listeners.add(slot);
  if (fireImmediately) slot->changed(node, nullptr, node.current());
  flush();
  return slot;
}

void ContainerCore::removeListener(const std::shared_ptr<ListenerSlot>& slot) {
  Node* node = std::exchange(slot->node, nullptr);
  if (!node || m_destroying) return;
  node->m_listeners.remove(*slot);
  scheduleDisposeIfUnused(*node);
}

void ContainerCore::invalidate(const ProviderKey& key) {
  // Looks up without creating: a provider that has no node has nothing to invalidate.
  if (Node* found = m_nodes.find(key)) invalidate(*found);
}

void ContainerCore::invalidate(Node& node) {
  if (node.m_status == Node::Status::unbuilt) return;
  markDirty(node);
  flush();
}

bool ContainerCore::exists(const ProviderKey& key) const { return m_nodes.find(key) != nullptr; }

void ContainerCore::addDisposer(Node& node, std::function<void()> disposer) {
  node.m_disposers.push_back(std::move(disposer));
}

void ContainerCore::retain(Node& node) { ++node.m_keepAliveLinks; }

void ContainerCore::release(Node& node) {
  if (--node.m_keepAliveLinks == 0) scheduleDisposeIfUnused(node);
}

void ContainerCore::changed(Node& node) {
  for (Node* dependant : node.m_dependants) {
    // Marking a building dependant would overwrite the status that cycle detection relies on.
    if (dependant->m_status != Node::Status::building) markDirty(*dependant);
  }
  if (node.m_status == Node::Status::building) {
    // Held back until runBuild has finished, so listeners find the node clean and may read it.
    node.m_notifyAfterBuild = true;
    return;
  }
  notify(node);
  flush();
}

void ContainerCore::notify(Node& node) { node.deliver(node.m_listeners); }

void ContainerCore::ensureBuilt(Node& node) {
  switch (node.m_status) {
    case Node::Status::clean: return;
    // Reached when A watches B and B watches A: A is still building when B asks for it.
    case Node::Status::building: throw CircularDependencyError(node.describe());
    case Node::Status::unbuilt:
    case Node::Status::dirty: runBuild(node);
  }
}

void ContainerCore::runBuild(Node& node) {
  dequeue(node);
  runDisposers(node);

  node.m_watched = 0;
  node.m_status = Node::Status::building;
  // Lets an asynchronous build that finishes late see that a newer one replaced it.
  ++node.m_generation;
  node.m_height = 0;
  // Runs on both ways out, so a build that throws also lowers the depth and drops what it no
  // longer watched.
  auto finish = [&] {
    --m_buildDepth;
    node.m_status = Node::Status::clean;
    auto& dependencies = node.m_dependencies;
    const auto unwatched = dependencies.begin() + static_cast<std::ptrdiff_t>(node.m_watched);
    for (auto old = unwatched; old != dependencies.end(); ++old) dropDependency(node, **old);
    dependencies.erase(unwatched, dependencies.end());
  };
  ++m_buildDepth;
  try {
    node.build(*node.m_ref);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  if (std::exchange(node.m_notifyAfterBuild, false)) notify(node);
}

void ContainerCore::dropDependency(Node& dependant, Node& dependency) {
  std::erase(dependency.m_dependants, &dependant);
  scheduleDisposeIfUnused(dependency);
}

// Runs the disposers registered by the last build; the list keeps its room.
void ContainerCore::runDisposers(Node& node) {
  if (node.m_disposers.empty()) return;
  // Taken out first, so a disposer that registers another does not change the list being walked.
  auto disposers = std::move(node.m_disposers);
  node.m_disposers.clear();
  for (auto& disposer : disposers) disposer();
  disposers.clear();
  if (node.m_disposers.empty()) node.m_disposers.swap(disposers);
}

void ContainerCore::markDirty(Node& node) {
  if (node.m_status == Node::Status::unbuilt) return;
  node.m_status = Node::Status::dirty;
  if (node.m_queued) return;
  node.m_queued = true;
  node.m_queueSeq = m_queueSeq++;
  m_queue.push(node.m_height, {node.m_queueSeq, &node});
}

void ContainerCore::dequeue(Node& node) { node.m_queued = false; }

Node* ContainerCore::nextQueued() {
  DirtyQueue::Entry next;
  while (m_queue.pop(next)) {
    // dequeue only clears a flag and leaves the entry behind. A node queued as 4, rebuilt by a
    // read and queued again as 7 is skipped at 4 and returned at 7.
    if (next.node->m_queued && next.node->m_queueSeq == next.seq) return next.node;
  }
  return nullptr;
}

void ContainerCore::flush() {
  // Nested entries (a build reading another provider) leave the queue to
  // the outermost one, so no node is rebuilt while a build is under way.
  if (m_flushing || m_destroying || m_buildDepth > 0) return;
  m_flushing = true;
  try {
    while (Node* node = nextQueued()) {
      dequeue(*node);
      // Unobserved nodes wait for their next read.
      if (node->m_status == Node::Status::dirty && node->observed()) runBuild(*node);
    }
  } catch (...) {
    // Without the reset a throwing build would block later flushes for good.
    m_flushing = false;
    throw;
  }
  m_flushing = false;
}

void ContainerCore::scheduleDisposeIfUnused(Node& node) {
  if (m_destroying || node.m_disposeScheduled || node.observed() || node.m_keepAliveLinks > 0 ||
      node.m_key.def->keepAlive())
    return;
  node.m_disposeScheduled = true;
  m_pendingDispose.push_back(&node);
  if (m_disposePosted) return;
  m_disposePosted = true;
  // Posting leaves time for a new observer to arrive, and disposePending checks again. With
  // m_context as receiver, Qt drops the call if the container goes first.
  QMetaObject::invokeMethod(
      m_context.get(), [this] { disposePending(); }, Qt::QueuedConnection);
}

void ContainerCore::disposePending() {
  m_disposePosted = false;
  // Disposing one node may leave its own dependencies unused; they go in
  // the same pass.
  while (!m_pendingDispose.empty()) {
    Node* node = m_pendingDispose.back();
    m_pendingDispose.pop_back();
    node->m_disposeScheduled = false;
    if (!node->observed() && node->m_keepAliveLinks == 0) dispose(*node);
  }
}

void ContainerCore::dispose(Node& node) {
  dequeue(node);
  // nextQueued reads through the pointers in the queue, so this node's entries must go before it
  // is freed.
  m_queue.forget(node);
  runDisposers(node);
  node.m_ref->detach();
  node.disposed();
  auto dependencies = std::move(node.m_dependencies);
  // Keeps the node alive to the end of the function, as dropDependency still needs its address.
  // Dependencies left unused join the list disposePending is emptying.
  auto owned = m_nodes.extract(node);
  for (Node* dependency : dependencies) dropDependency(node, *dependency);
}

}  // namespace detail
}  // namespace qv::platform::state
