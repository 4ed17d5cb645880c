#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "spreadsheet/formula/formula_node.h"

namespace qv::spreadsheet {

// Least-recently-used map from formula text to its tree, bounded by the
// total length of the texts it holds (plus a fixed charge per entry), so that
// a file full of distinct or huge formulas cannot make it grow without limit.
// Safe to share between threads.
class ParseCache {
 public:
  explicit ParseCache(std::size_t capacityChars) : m_capacityChars(capacityChars) {}

  std::optional<FormulaNodePtr> find(std::string_view text);
  // A text that alone exceeds the capacity is not kept.
  void insert(std::string_view text, FormulaNodePtr tree);

  std::size_t size() const;

 private:
  using Entry = std::pair<std::string, FormulaNodePtr>;
  static constexpr std::size_t kEntryCharge = 32;

  static std::size_t costOf(std::string_view text) { return text.size() + kEntryCharge; }

  const std::size_t m_capacityChars;
  mutable std::mutex m_mutex;
  std::list<Entry> m_entries;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;
  std::size_t m_heldChars = 0;
};

}  // namespace qv::spreadsheet
