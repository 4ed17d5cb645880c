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

  void push_back(const T& value) {
    if (m_blocks.empty() || m_blocks.back().size() == capacityOf(m_blocks.size() - 1))
      m_blocks.emplace_back().reserve(capacityOf(m_blocks.size()));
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

 private:
  static constexpr std::size_t kFirst = 16;
  static constexpr std::size_t kDoublings = 12;
  static constexpr std::size_t kLargest = kFirst << kDoublings;
  // What the blocks of growing sizes hold together.
  static constexpr std::size_t kGrowing = kFirst * ((std::size_t{2} << kDoublings) - 1);

  static std::size_t capacityOf(std::size_t block) { return kFirst << std::min(block, kDoublings); }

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
};

}  // namespace qv::spreadsheet
