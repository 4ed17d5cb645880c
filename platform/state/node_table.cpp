#include "platform/state/node_table.h"

#include <cstdint>
#include <utility>

namespace qv::platform::state::detail {

NodeTable::~NodeTable() { clear(); }

// Definitions are told apart by address, whose low bits are always zero:
// the key's hash is mixed into every bit before its low bits pick a slot.
size_t NodeTable::hashOf(const ProviderKey& key) {
  std::uint64_t hash = ProviderKeyHash{}(key);
  hash = (hash ^ (hash >> 33)) * 0xff51afd7ed558ccdULL;
  hash = (hash ^ (hash >> 33)) * 0xc4ceb9fe1a85ec53ULL;
  return static_cast<size_t>(hash ^ (hash >> 33));
}

Node* NodeTable::find(const ProviderKey& key, size_t hash) const {
  if (m_slots.empty()) return nullptr;
  for (size_t at = home(hash);; at = home(at + 1)) {
    const Slot& slot = m_slots[at];
    if (!slot.node) return nullptr;
    if (slot.hash == hash && slot.node->key() == key) return slot.node;
  }
}

Node& NodeTable::insert(std::unique_ptr<Node> node, size_t hash) {
  if ((m_count + 1) * 2 > m_slots.size()) grow();
  size_t at = home(hash);
  while (m_slots[at].node) at = home(at + 1);
  m_slots[at] = {hash, node.release()};
  ++m_count;
  return *m_slots[at].node;
}

// Backward-shift deletion: later members of the run move up into the gap, so
// no tombstones are left to slow lookups down.
std::unique_ptr<Node> NodeTable::extract(const Node& node) {
  const size_t hash = hashOf(node.key());
  size_t gap = home(hash);
  while (m_slots[gap].node != &node) gap = home(gap + 1);
  std::unique_ptr<Node> owned(std::exchange(m_slots[gap].node, nullptr));
  --m_count;
  for (size_t at = home(gap + 1); m_slots[at].node; at = home(at + 1)) {
    const size_t wanted = home(m_slots[at].hash);
    // Moves when its home is not in the cyclic range (gap, at].
    if (((at - wanted) & (m_slots.size() - 1)) >= ((at - gap) & (m_slots.size() - 1))) {
      m_slots[gap] = std::exchange(m_slots[at], Slot{});
      gap = at;
    }
  }
  return owned;
}

std::vector<Node*> NodeTable::nodes() const {
  std::vector<Node*> all;
  all.reserve(m_count);
  for (const Slot& slot : m_slots)
    if (slot.node) all.push_back(slot.node);
  return all;
}

void NodeTable::clear() {
  auto held = std::exchange(m_slots, {});
  m_count = 0;
  for (const Slot& slot : held) delete slot.node;
}

void NodeTable::grow() {
  auto old = std::exchange(m_slots, std::vector<Slot>(m_slots.empty() ? 16 : m_slots.size() * 2));
  for (const Slot& slot : old) {
    if (!slot.node) continue;
    size_t at = home(slot.hash);
    while (m_slots[at].node) at = home(at + 1);
    m_slots[at] = slot;
  }
}

}  // namespace qv::platform::state::detail
