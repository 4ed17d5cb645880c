/*
 * Two wrappers that hold their content through a unique_ptr, null while there is nothing to hold.
 * In LazyCollection, lookups go through get or current, which fall back on one shared empty
 * container, while calls that may add go through edit, which makes the container first.
 * LazyOptional has no such fallback: its value must be present before it is dereferenced. Copies
 * of both are deep, and a moved-from object is empty because its pointer is null.
 */
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace qv::spreadsheet {

// A collection kept behind a pointer that is made when the first item is
// added: most sheets leave most of their collections empty, and a workbook
// may hold many thousand sheets, so an empty one costs one pointer. It
// answers as the container does for the calls the readers and callers make.
template <typename Container>
class LazyCollection {
 public:
  using value_type = typename Container::value_type;
  using size_type = typename Container::size_type;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;

  LazyCollection() = default;
  // Passes through the assignment below, so an empty container leaves the pointer null.
  LazyCollection(Container items) { *this = std::move(items); }
  LazyCollection(const LazyCollection& other) : LazyCollection(other.get()) {}
  LazyCollection(LazyCollection&&) noexcept = default;
  // The copy is complete before anything is replaced, so assigning a collection to itself works.
  LazyCollection& operator=(const LazyCollection& other) { return *this = Container(other.get()); }
  LazyCollection& operator=(LazyCollection&&) noexcept = default;
  // Assigning an empty container frees the held one. Otherwise a held container is assigned into,
  // so a reference from edit() still names the collection's container afterwards.
  LazyCollection& operator=(Container items) {
    if (items.empty())
      m_items.reset();
    else if (m_items)
      *m_items = std::move(items);
    else
      m_items = std::make_unique<Container>(std::move(items));
    return *this;
  }

  const Container& get() const { return m_items ? *m_items : spare(); }
  operator const Container&() const { return get(); }
  // The container itself, made when missing.
  Container& edit() {
    if (!m_items) m_items = std::make_unique<Container>();
    return *m_items;
  }

  // Both tests are needed: edit() makes a container that may never receive an item.
  bool empty() const { return !m_items || m_items->empty(); }
  size_type size() const { return m_items ? m_items->size() : 0; }
  // Frees the container itself and not just its items, so references and iterators into it end
  // here.
  void clear() { m_items.reset(); }

  // An empty collection hands out the iterators of an empty container
  // that is never changed, so looking makes nothing.
  const_iterator begin() const { return get().begin(); }
  const_iterator end() const { return get().end(); }
  // Uses current() and not edit(), so a loop over an empty non-const collection allocates nothing.
  // Iterators taken while no container exists belong to the shared empty one, not to the container
  // a later add makes.
  iterator begin() { return current().begin(); }
  iterator end() { return current().end(); }
  template <typename Key>
  const_iterator find(const Key& key) const {
    return get().find(key);
  }
  template <typename Key>
  iterator find(const Key& key) {
    // Looks in the same container that end() uses, so the result can be compared with end() even
    // when nothing is held.
    return current().find(key);
  }
  template <typename Key>
  bool contains(const Key& key) const {
    return get().contains(key);
  }
  template <typename Key>
  size_type count(const Key& key) const {
    return get().count(key);
  }
  template <typename Key>
  decltype(auto) at(const Key& key) const {
    return get().at(key);
  }
  template <typename Key>
  decltype(auto) at(const Key& key) {
    // On an empty collection this asks the shared empty container, so a missing key fails as it
    // does there and nothing is made.
    return current().at(key);
  }
  decltype(auto) front() const { return get().front(); }
  decltype(auto) back() const { return get().back(); }
  // As with the standard containers, the collection must not be empty.
  decltype(auto) front() { return current().front(); }
  decltype(auto) back() { return current().back(); }

  template <typename Index>
  decltype(auto) operator[](Index&& index) const {
    return get()[std::forward<Index>(index)];
  }
  template <typename Index>
  decltype(auto) operator[](Index&& index) {
    // Makes the container even if the caller only wants to read, and a map also inserts the
    // missing key. Use find, contains or at to look without adding.
    return edit()[std::forward<Index>(index)];
  }
  template <typename... Args>
  decltype(auto) insert(Args&&... args) {
    // decltype(auto) here and below passes on exactly what the container returns, references
    // included.
    return edit().insert(std::forward<Args>(args)...);
  }
  template <typename... Args>
  decltype(auto) insert_or_assign(Args&&... args) {
    return edit().insert_or_assign(std::forward<Args>(args)...);
  }
  template <typename... Args>
  decltype(auto) try_emplace(Args&&... args) {
    return edit().try_emplace(std::forward<Args>(args)...);
  }
  template <typename... Args>
  decltype(auto) emplace(Args&&... args) {
    return edit().emplace(std::forward<Args>(args)...);
  }
  template <typename... Args>
  decltype(auto) emplace_back(Args&&... args) {
    return edit().emplace_back(std::forward<Args>(args)...);
  }
  void push_back(const value_type& item) { edit().push_back(item); }
  void push_back(value_type&& item) { edit().push_back(std::move(item)); }

  // Compares contents, so a collection without a container equals one whose container is empty.
  friend bool operator==(const LazyCollection& a, const LazyCollection& b) { return a.get() == b.get(); }
  friend bool operator==(const LazyCollection& a, const Container& b) { return a.get() == b; }

 private:
  Container& current() { return m_items ? *m_items : spare(); }
  // One object for each Container type, shared by all collections of that type. It must stay
  // empty: an item put in it would appear in each collection that holds nothing.
  static Container& spare() {
    static Container empty;
    return empty;
  }

  std::unique_ptr<Container> m_items;
};

// An optional value kept behind a pointer: one pointer while it is absent,
// whatever the size of the value.
template <typename T>
class LazyOptional {
 public:
  LazyOptional() = default;
  LazyOptional(std::nullopt_t) {}
  LazyOptional(const LazyOptional& other) : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
  // The source ends up absent, unlike a moved-from std::optional, which still holds a value.
  LazyOptional(LazyOptional&&) noexcept = default;
  LazyOptional& operator=(const LazyOptional& other) {
    if (this != &other) m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
    return *this;
  }
  LazyOptional& operator=(LazyOptional&&) noexcept = default;
  LazyOptional& operator=(std::nullopt_t) {
    reset();
    return *this;
  }
  LazyOptional& operator=(T value) {
    emplace(std::move(value));
    return *this;
  }
  LazyOptional& operator=(std::optional<T> value) {
    if (value)
      emplace(std::move(*value));
    else
      reset();
    return *this;
  }

  bool has_value() const { return m_value != nullptr; }
  explicit operator bool() const { return m_value != nullptr; }
  // Requires a value, as operator-> does; value() is the form that checks and throws.
  const T& operator*() const { return *m_value; }
  T& operator*() { return *m_value; }
  const T* operator->() const { return m_value.get(); }
  T* operator->() { return m_value.get(); }
  const T& value() const {
    if (!m_value) throw std::bad_optional_access();
    return *m_value;
  }
  void reset() { m_value.reset(); }
  template <typename... Args>
  T& emplace(Args&&... args) {
    // The new value is built before the old one is freed, so a throwing constructor leaves the old
    // value in place. Each call allocates anew, so earlier references to the value end, also after
    // an assignment from T.
    m_value = std::make_unique<T>(std::forward<Args>(args)...);
    return *m_value;
  }

  friend bool operator==(const LazyOptional& a, std::nullopt_t) { return !a; }
  // Two absent values are equal, an absent and a present one are not, and two present ones compare
  // by value, not by pointer.
  friend bool operator==(const LazyOptional& a, const LazyOptional& b) { return a && b ? *a == *b : !a && !b; }
  friend bool operator==(const LazyOptional& a, const std::optional<T>& b) { return a && b ? *a == *b : !a && !b; }

 private:
  std::unique_ptr<T> m_value;
};

}  // namespace qv::spreadsheet
