#pragma once

// The type-erased parts of providers: identities (definition plus family
// arguments) and the node a container keeps for each. The container's graph
// work is in container_core.h; typed nodes (provider_nodes.h, notifier.h)
// sit on top.

#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv::platform::state {

class Ref;

// Raised when a provider watches itself, directly or through others.
class CircularDependencyError : public std::logic_error {
 public:
  explicit CircularDependencyError(const QString& provider);
};

// Raised when a Ref is used after its provider was disposed.
class DisposedRefError : public std::logic_error {
 public:
  DisposedRefError();
};

enum class Lifetime { autoDispose, keepAlive };

namespace detail {

class Node;
class ContainerCore;

// The arguments of one family member. The hash is computed once.
class ArgsBase {
 public:
  virtual ~ArgsBase() = default;
  size_t hash() const { return m_hash; }
  // Only called for arguments of the same family, hence the same type.
  virtual bool equals(const ArgsBase& other) const = 0;
  virtual QString print() const = 0;

 protected:
  size_t m_hash = 0;
};

class ProviderDef {
 public:
  ProviderDef(QString name, Lifetime lifetime) : m_name(std::move(name)), m_lifetime(lifetime) {}
  virtual ~ProviderDef() = default;
  const QString& name() const { return m_name; }
  bool keepAlive() const { return m_lifetime == Lifetime::keepAlive; }
  virtual std::unique_ptr<Node> createNode() const = 0;

 private:
  QString m_name;
  Lifetime m_lifetime;
};

// Identity of a provider or a family member: the definition and, for a
// family, the arguments (equal by value).
struct ProviderKey {
  std::shared_ptr<const ProviderDef> def;
  std::shared_ptr<const ArgsBase> args;

  bool operator==(const ProviderKey& other) const;
  QString toString() const;
};

struct ProviderKeyHash {
  size_t operator()(const ProviderKey& key) const;
};

// A registered listener; `node` is null once it was removed.
class ListenerSlot {
 public:
  virtual ~ListenerSlot() = default;
  // `next` is null when the provider failed (see Node::error()).
  virtual void changed(const Node& node, const void* previous, const void* next) = 0;

  Node* node = nullptr;
};

// A node's listeners in the order they came. A change is told by index over
// the listeners there when it began, so one added meanwhile waits for the
// next change and one removed meanwhile is only blanked until the telling
// ends.
class ListenerList {
 public:
  bool empty() const { return m_live == 0; }
  void add(std::shared_ptr<ListenerSlot> slot);
  void remove(const ListenerSlot& slot);
  // Blanks every listener; for the container's teardown.
  void clear();

  template <class F>
  void tell(F&& each) {
    Telling telling(*this);
    const qsizetype count = m_slots.size();
    for (qsizetype i = 0; i < count && i < m_slots.size(); ++i) {
      ListenerSlot& slot = *m_slots[i];
      if (slot.node) each(slot);
    }
  }

 private:
  struct Telling {
    explicit Telling(ListenerList& list) : list(list) { ++list.m_telling; }
    ~Telling() {
      if (--list.m_telling == 0 && list.m_slots.size() != list.m_live) list.dropBlanks();
    }
    ListenerList& list;
  };

  void dropBlanks();

  // Most providers have one listener or none: it is kept inline.
  QVarLengthArray<std::shared_ptr<ListenerSlot>, 1> m_slots;
  qsizetype m_live = 0;
  int m_telling = 0;
};

// A provider's live instance in a container.
class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const ProviderKey& key() const { return m_key; }
  QString describe() const { return m_key.toString(); }
  // The failure of the last build of a provider whose value is not an
  // asynchronous value; null otherwise.
  std::exception_ptr error() const { return m_error; }
  std::uint64_t generation() const { return m_generation; }
  std::shared_ptr<Ref> ref() const { return m_ref; }
  ContainerCore& container() const { return *m_container; }

 protected:
  // Computes the state; a typed node reports a changed state through
  // stateChanged().
  virtual void build(Ref& ref) = 0;
  // Passes the last change to the listeners (typed previous/next values).
  virtual void deliver(ListenerList& listeners) = 0;
  // The typed state as a pointer for fireImmediately; null on failure.
  virtual const void* current() const = 0;
  virtual void disposed() {}

  void stateChanged();
  void setError(std::exception_ptr error) { m_error = std::move(error); }

 private:
  friend class ContainerCore;
  enum class Status { unbuilt, clean, dirty, building };

  bool observed() const { return !m_dependants.empty() || !m_listeners.empty(); }

  ContainerCore* m_container = nullptr;
  ProviderKey m_key;
  std::shared_ptr<Ref> m_ref;
  std::exception_ptr m_error;
  Status m_status = Status::unbuilt;
  int m_height = 0;
  std::uint64_t m_generation = 0;
  // In the order of the last build; while building, the first m_watched
  // are those this build watched so far, the rest those of the last one.
  std::vector<Node*> m_dependencies;
  size_t m_watched = 0;
  std::vector<Node*> m_dependants;
  ListenerList m_listeners;
  std::vector<std::function<void()>> m_disposers;
  int m_keepAliveLinks = 0;
  bool m_notifyAfterBuild = false;
  bool m_disposeScheduled = false;
  bool m_queued = false;
  std::uint64_t m_queueSeq = 0;
};

// Replaces the definition used to create one key's node.
struct OverrideEntry {
  ProviderKey key;  // args null: every member of a family
  std::shared_ptr<const ProviderDef> replacement;
};

}  // namespace detail
}  // namespace qv::platform::state
