#pragma once

#include "spreadsheet/model/lazy_fields.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv::spreadsheet {

// A sheet's merged range texts ("A1:B2"), each numbered in the order first
// seen. It answers as the map does for the calls the readers and callers
// make. A reader that knows a run of texts to be new to the map hands them
// over as one text (addNewRefs): the map's entries for them are made the
// first time it is looked at, so a sheet of many merges whose texts nobody
// reads costs no node for each. Looking settles the texts into the map, as
// making a sheet's cells on access does: const calls change what is held,
// so the map is not for use from two threads at once.
class MergedRefs {
 public:
  using Map = std::unordered_map<std::string, int>;
  using value_type = Map::value_type;
  using size_type = Map::size_type;
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;

  MergedRefs() = default;
  MergedRefs(Map refs) : m_map(std::move(refs)) {}
  MergedRefs(const MergedRefs& other) : m_map(other.get()) {}
  MergedRefs(MergedRefs&&) noexcept = default;
  MergedRefs& operator=(const MergedRefs& other) {
    if (this != &other) *this = Map(other.get());
    return *this;
  }
  MergedRefs& operator=(MergedRefs&&) noexcept = default;
  MergedRefs& operator=(Map refs) {
    m_pending.reset();
    m_map = std::move(refs);
    return *this;
  }

  // Texts each followed by kRefEnd. addRefs adds each the map does not
  // hold yet, numbered from next on, and gives the number after the last;
  // addNewRefs takes texts none of which the map holds, no two alike, and
  // numbers them from first on when the map is first looked at.
  static constexpr char kRefEnd = ' ';
  int addRefs(std::string_view refs, int next) { return insertEach(edit(), refs, next); }
  void addNewRefs(std::string refs, int first);

  const Map& get() const {
    settle();
    return m_map.get();
  }
  operator const Map&() const { return get(); }
  Map& edit() {
    settle();
    return m_map.edit();
  }

  bool empty() const { return !m_pending && m_map.empty(); }
  size_type size() const { return get().size(); }
  void clear() {
    m_pending.reset();
    m_map.clear();
  }

  const_iterator begin() const { return get().begin(); }
  const_iterator end() const { return get().end(); }
  iterator begin() { return edit().begin(); }
  iterator end() { return edit().end(); }
  const_iterator find(const std::string& ref) const { return get().find(ref); }
  bool contains(const std::string& ref) const { return get().contains(ref); }
  size_type count(const std::string& ref) const { return get().count(ref); }
  int at(const std::string& ref) const { return get().at(ref); }
  template <typename... Args>
  decltype(auto) try_emplace(Args&&... args) {
    return edit().try_emplace(std::forward<Args>(args)...);
  }

  friend bool operator==(const MergedRefs& a, const MergedRefs& b) { return a.get() == b.get(); }
  friend bool operator==(const MergedRefs& a, const Map& b) { return a.get() == b; }

 private:
  void settle() const {
    if (m_pending) settlePending();
  }
  void settlePending() const;
  static int insertEach(Map& map, std::string_view refs, int next);

  // Behind a pointer, as most sheets have no merges and a workbook may
  // have many thousand sheets.
  struct Pending {
    std::string refs;
    int first;
  };
  mutable LazyCollection<Map> m_map;
  mutable std::unique_ptr<Pending> m_pending;
};

}  // namespace qv::spreadsheet
