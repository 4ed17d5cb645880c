#pragma once

#include "spreadsheet/model/num_format.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace qv::spreadsheet {

// The built-in table: ids 0-22 and 37-49.
const std::map<int, NumFormat>& builtInNumFormats();

// One per workbook: the built-in formats plus the file's own codes.
class NumFormatRegistry {
 public:
  static constexpr int firstCustomId = 164;

  NumFormatRegistry();

  std::optional<NumFormat> formatById(int id) const;
  std::optional<int> idOf(const NumFormat& format) const;
  // Stores the format under the id (replacing any entry, built-in ones
  // included); the first id stored for an equal format is kept.
  void registerNumFormat(int id, const NumFormat& format);
  int nextCustomId() const { return m_nextCustomId; }

 private:
  std::map<int, NumFormat> m_byId;
  std::unordered_map<NumFormat, int> m_idOf;
  int m_nextCustomId = firstCustomId;
};

}  // namespace qv::spreadsheet
