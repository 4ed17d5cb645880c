#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::platform::state::detail {

class Node;

// The nodes waiting to be rebuilt, in rebuild order: lower heights first,
// then the order they were marked. One first-in-first-out list per height,
// so marking and taking cost the same however many nodes wait.
class DirtyQueue {
 public:
  struct Entry {
    std::uint64_t seq;
    Node* node;
  };

  // `entry.seq` grows with every push.
  void push(int height, Entry entry);
  // False when nothing is left.
  bool pop(Entry& next);
  // Drops the waiting entries of a node about to be deleted.
  void forget(const Node& node);
  void clear();

 private:
  struct Level {
    std::vector<Entry> entries;
    size_t taken = 0;
  };

  std::vector<Level> m_levels;
  size_t m_lowest = 0;  // the levels below it are empty
};

}  // namespace qv::platform::state::detail
