#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

// Values appended one after another into blocks that double in size up to
// 64 K values: growing never copies what the list holds (no moment with
// two copies of it), and a short list stays short.
template <typename T>
class BlockList {
 public:
  std::size_t size() const { return m_size; }

  // Inline into the callers' loops, as a list may take millions of values.
  [[gnu::always_inline]] void push_back(const T& value) {
    if (m_size == m_capacity) [[unlikely]]
      addBlock();
    m_blocks.back().push_back(value);
    ++m_size;
  }

  const T& operator[](std::size_t index) const {
    auto [block, at] = locate(index);
    return m_blocks[block][at];
  }
  T& operator[](std::size_t index) {
    auto [block, at] = locate(index);
    return m_blocks[block][at];
  }

  // Calls visit for the values [from, from + count) in order, finding the
  // first one's block once.
  template <typename Visit>
  void visitRange(std::size_t from, std::size_t count, Visit visit) const {
    visitRangeOf(*this, from, count, visit);
  }
  template <typename Visit>
  void visitRange(std::size_t from, std::size_t count, Visit visit) {
    visitRangeOf(*this, from, count, visit);
  }

 private:
  static constexpr std::size_t kFirst = 16;
  static constexpr std::size_t kDoublings = 12;
  static constexpr std::size_t kLargest = kFirst << kDoublings;
  // What the blocks of growing sizes hold together.
  static constexpr std::size_t kGrowing = kFirst * ((std::size_t{2} << kDoublings) - 1);

  static std::size_t capacityOf(std::size_t block) { return kFirst << std::min(block, kDoublings); }

  template <typename List, typename Visit>
  static void visitRangeOf(List& list, std::size_t from, std::size_t count, Visit& visit) {
    auto [block, at] = locate(from);
    while (count > 0) {
      auto& values = list.m_blocks[block++];
      std::size_t end = std::min(values.size(), at + count);
      count -= end - at;
      for (; at < end; ++at) visit(values[at]);
      at = 0;
    }
  }

  void addBlock() {
    std::size_t capacity = capacityOf(m_blocks.size());
    m_blocks.emplace_back().reserve(capacity);
    m_capacity += capacity;
  }

  // Block b of the growing ones starts at kFirst * (2^b - 1).
  static std::pair<std::size_t, std::size_t> locate(std::size_t index) {
    if (index < kGrowing) {
      std::size_t block = static_cast<std::size_t>(std::bit_width(index / kFirst + 1)) - 1;
      return {block, index - kFirst * ((std::size_t{1} << block) - 1)};
    }
    index -= kGrowing;
    return {kDoublings + 1 + index / kLargest, index % kLargest};
  }

  std::vector<std::vector<T>> m_blocks;
  std::size_t m_size = 0;
  // What the blocks made so far hold together.
  std::size_t m_capacity = 0;
};

}  // namespace qv::spreadsheet
