#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv::spreadsheet {

// Names of the sheets whose parts are not read yet, in workbook order.
// Taking the first name or any named one costs no scan of the list, so a
// workbook of many sheets is not read in quadratic time.
class PendingSheets {
 public:
  // Appends the name unless it is pending already.
  void push_back(std::string name);
  // Appends a name the caller knows is not pending, without looking it up.
  void pushNew(std::string name);
  // Room for that many names in all, so that a long list is not regrown.
  void reserve(std::size_t names);
  bool empty() const { return m_count == 0; }
  std::size_t size() const { return m_count; }
  // The first pending name; only when not empty.
  const std::string& front() const { return m_order[m_head]; }
  // Removes the name; false when it was not pending.
  bool take(const std::string& name);
  // The pending names in order.
  std::vector<std::string> names() const;

  bool operator==(const std::vector<std::string>& names) const { return this->names() == names; }

 private:
  std::unordered_map<std::string, std::size_t>& positions();
  void drop(std::size_t position);

  // Taken names stay in m_order as empty slots until the head passes them.
  std::vector<std::string> m_order;
  std::vector<bool> m_taken;
  std::size_t m_head = 0;
  std::size_t m_count = 0;
  // Pending name -> position. Names mostly come in as new and leave from
  // the front, which needs no lookup: the index is made for the first
  // other use and kept up to date from then on.
  std::optional<std::unordered_map<std::string, std::size_t>> m_positions;
};

}  // namespace qv::spreadsheet
