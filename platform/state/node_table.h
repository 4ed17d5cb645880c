#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/state/graph.h"

namespace qv::platform::state::detail {

// The nodes of a container by key. Open addressing over node pointers, each
// node holding its own key: a lookup allocates nothing and a node costs no
// separate entry. Owns the nodes it holds.
class NodeTable {
 public:
  NodeTable() = default;
  ~NodeTable();
  NodeTable(const NodeTable&) = delete;
  NodeTable& operator=(const NodeTable&) = delete;

  static size_t hashOf(const ProviderKey& key);

  Node* find(const ProviderKey& key, size_t hash) const;
  Node* find(const ProviderKey& key) const { return find(key, hashOf(key)); }
  // The key must not be in the table yet.
  Node& insert(std::unique_ptr<Node> node, size_t hash);
  std::unique_ptr<Node> extract(const Node& node);
  std::vector<Node*> nodes() const;
  void clear();

 private:
  struct Slot {
    size_t hash = 0;
    Node* node = nullptr;
  };

  size_t home(size_t hash) const { return hash & (m_slots.size() - 1); }
  void grow();

  std::vector<Slot> m_slots;  // a power of two in size, at most half full
  size_t m_count = 0;
};

}  // namespace qv::platform::state::detail
