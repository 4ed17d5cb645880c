#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::importing {

// A row's line and the text it is matched on (an e-mail, a team name).
struct KeyedLine {
  int line = 0;
  std::string_view key;
};

// Where a row now points: the line of the first earlier row with its key,
// or none.
struct RepeatOf {
  int line = 0;
  std::optional<int> firstLine;
  bool operator==(const RepeatOf&) const = default;
};

// The lines of the rows that share each key (trimmed, lower-cased; an empty
// key shares with none), kept up to date as rows are fixed or removed, so
// that a fix looks at the rows of the keys it leaves and joins, never at
// the whole file.
class RepeatIndex {
 public:
  // Every row, in line order: where each one points.
  std::vector<std::optional<int>> assign(const std::vector<KeyedLine>& rows);
  // The row of the line changed its key: where each row that may point
  // elsewhere now points, the line's own among them. Only the rows of the
  // two keys whose first row changed are listed besides it.
  std::vector<RepeatOf> rekey(int line, std::string_view before, std::string_view after);
  // The row of the line is gone: where the rows that pointed at it point now.
  std::vector<RepeatOf> remove(int line, std::string_view key);

 private:
  // Lines in order; a key's first line is the one the others point at.
  using Lines = std::vector<int>;
  // Takes the line out of the key's lines, listing the others when it was their first.
  void leave(const std::string& key, int line, std::vector<RepeatOf>& moved);
  // Puts the line in the key's lines, listing the others when it comes first.
  std::optional<int> join(const std::string& key, int line, std::vector<RepeatOf>& moved);

  std::unordered_map<std::string, Lines> m_lines;
};

// The key rows are matched on: the text trimmed and lower-cased.
std::string repeatKey(std::string_view text);

}  // namespace qv::importing
