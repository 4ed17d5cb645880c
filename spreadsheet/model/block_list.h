#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

// Values appended one after another into blocks that double in size up to
// 64 K values: growing never copies what the list holds (no moment with
// two copies of it), and a short list stays short. A block's room is left
// uninitialised until a value is appended, as a vector's reserved room is.
template <typename T>
class BlockList {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  BlockList() = default;
  BlockList(const BlockList& other) : m_size(other.m_size) {
    for (std::size_t block = 0; block < other.m_blocks.size(); ++block) {
      addBlock();
      std::size_t used = std::min(capacityOf(block), m_size - firstOf(block));
      std::copy_n(other.m_blocks[block].get(), used, m_blocks.back().get());
    }
    m_end = m_blocks.empty() ? nullptr : m_blocks.back().get() + (m_size - firstOf(m_blocks.size() - 1));
  }
  BlockList(BlockList&& other) noexcept { swap(other); }
  BlockList& operator=(BlockList other) noexcept {
    swap(other);
    return *this;
  }

  std::size_t size() const { return m_size; }

  // Inline into the callers' loops, as a list may take millions of values.
  [[gnu::always_inline]] void push_back(const T& value) {
    if (m_end == m_limit) [[unlikely]]
      addBlock();
    *m_end++ = value;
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
  // The index of the block's first value.
  static std::size_t firstOf(std::size_t block) {
    if (block <= kDoublings) return kFirst * ((std::size_t{1} << block) - 1);
    return kGrowing + (block - kDoublings - 1) * kLargest;
  }

  template <typename List, typename Visit>
  static void visitRangeOf(List& list, std::size_t from, std::size_t count, Visit& visit) {
    auto [block, at] = locate(from);
    while (count > 0) {
      std::size_t end = std::min(capacityOf(block), at + count);
      auto* values = list.m_blocks[block++].get();
      count -= end - at;
      for (; at < end; ++at) visit(values[at]);
      at = 0;
    }
  }

  void addBlock() {
    std::size_t capacity = capacityOf(m_blocks.size());
    m_end = m_blocks.emplace_back(new T[capacity]).get();
    m_limit = m_end + capacity;
  }

  void swap(BlockList& other) noexcept {
    std::swap(m_blocks, other.m_blocks);
    std::swap(m_size, other.m_size);
    std::swap(m_end, other.m_end);
    std::swap(m_limit, other.m_limit);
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

  std::vector<std::unique_ptr<T[]>> m_blocks;
  std::size_t m_size = 0;
  // Where the next value goes in the last block, and that block's end.
  T* m_end = nullptr;
  T* m_limit = nullptr;
};

}  // namespace qv::spreadsheet
