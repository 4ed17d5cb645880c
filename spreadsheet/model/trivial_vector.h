#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace qv::spreadsheet {

// A vector of trivially copyable values, for the compact store's blocks
// of cells: push_back is a compare and a store inline in the caller, where
// std::vector's, with its growth inlined, is too large to be inlined into
// a loop's body. Room made is left uninitialised until a value is put in
// it, as a vector's reserved room is.
template <typename T>
class TrivialVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  explicit TrivialVector(std::size_t capacity = 0) : m_values(allocate(capacity)), m_capacity(capacity) {}
  TrivialVector(const TrivialVector& other) : TrivialVector(other.m_capacity) {
    std::uninitialized_copy(other.begin(), other.end(), m_values);
    m_size = other.m_size;
  }
  TrivialVector(TrivialVector&& other) noexcept { swap(other); }
  TrivialVector& operator=(TrivialVector other) noexcept {
    swap(other);
    return *this;
  }
  ~TrivialVector() { deallocate(m_values, m_capacity); }

  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  bool empty() const { return m_size == 0; }

  T* begin() { return m_values; }
  T* end() { return m_values + m_size; }
  const T* begin() const { return m_values; }
  const T* end() const { return m_values + m_size; }
  T& operator[](std::size_t at) { return m_values[at]; }
  const T& operator[](std::size_t at) const { return m_values[at]; }
  T& front() { return m_values[0]; }
  const T& front() const { return m_values[0]; }
  T& back() { return m_values[m_size - 1]; }
  const T& back() const { return m_values[m_size - 1]; }

  [[gnu::always_inline]] T& push_back(const T& value) {
    if (m_size == m_capacity) [[unlikely]]
      grow(m_size + 1);
    return *std::construct_at(m_values + m_size++, value);
  }

  // Puts [first, last) before the value at the index.
  void insert(std::size_t at, const T* first, const T* last) {
    auto count = static_cast<std::size_t>(last - first);
    if (m_size + count > m_capacity) grow(m_size + count);
    std::copy_backward(m_values + at, m_values + m_size, m_values + m_size + count);
    std::copy(first, last, m_values + at);
    m_size += count;
  }

 private:
  // Room of a huge page or more is aligned to huge pages and asks the
  // kernel for them: a large sheet's cells then cost a page fault every
  // 2 MB rather than every 4 KB.
  static constexpr std::size_t kHugePage = 2 * 1024 * 1024;
  static bool huge(std::size_t capacity) { return capacity * sizeof(T) >= kHugePage; }

  static T* allocate(std::size_t capacity) {
    if (!capacity) return nullptr;
    if (!huge(capacity)) return std::allocator<T>().allocate(capacity);
    const std::size_t bytes = (capacity * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage;
    void* room = std::aligned_alloc(kHugePage, bytes);
    if (!room) throw std::bad_alloc();
    ::madvise(room, bytes, MADV_HUGEPAGE);
    return static_cast<T*>(room);
  }

  static void deallocate(T* values, std::size_t capacity) {
    if (huge(capacity))
      std::free(values);
    else
      std::allocator<T>().deallocate(values, capacity);
  }

  // At least twice the room, as a vector grows.
  void grow(std::size_t needed) {
    TrivialVector larger(std::max(needed, 2 * m_capacity));
    std::uninitialized_copy(begin(), end(), larger.m_values);
    larger.m_size = m_size;
    swap(larger);
  }

  void swap(TrivialVector& other) noexcept {
    std::swap(m_values, other.m_values);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
  }

  T* m_values = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace qv::spreadsheet
