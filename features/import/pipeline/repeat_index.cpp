/*
 * Keeps, for each folded key, the ascending lines of the rows that hold it, the front one being
 * the line the others point at. assign rebuilds the lists and needs its rows in line order,
 * because leave and join search them by bisection. After that, rekey and remove must be given the
 * text the line is currently indexed under, or the old entry stays behind.
 */
#include "features/import/pipeline/repeat_index.h"

#include <algorithm>

#include "features/import/csv/unicode_text.h"

namespace qv::importing {

std::string repeatKey(std::string_view text) {
  const std::string_view trimmed = trimSpace(text);
  std::string key;
  key.reserve(trimmed.size());
  for (std::size_t i = 0; i < trimmed.size();) {
    const CodePoint c = codePointAt(trimmed, i);
    // A real U+FFFD takes three bytes, so length 1 means an ill-formed byte. It is kept as it is,
    // so that different bad bytes do not become equal keys.
    if (c.value == 0xFFFD && c.length == 1) {
      key += trimmed[i];
    } else {
      appendUtf8(key, toLowerCase(c.value));
    }
    i += c.length;
  }
  return key;
}

std::vector<std::optional<int>> RepeatIndex::assign(const std::vector<KeyedLine>& rows) {
  m_lines.clear();
  m_lines.reserve(rows.size());
  std::vector<std::optional<int>> firstLines;
  firstLines.reserve(rows.size());
  for (const KeyedLine& row : rows) {
    std::string key = repeatKey(row.key);
    if (key.empty()) {
      firstLines.emplace_back();
      continue;
    }
    Lines& lines = m_lines[std::move(key)];
    // Read before the line is added, or a first row would point at itself.
    firstLines.push_back(lines.empty() ? std::nullopt : std::optional<int>(lines.front()));
    lines.push_back(row.line);
  }
  return firstLines;
}

std::vector<RepeatOf> RepeatIndex::rekey(int line, std::string_view before, std::string_view after) {
  const std::string from = repeatKey(before);
  const std::string to = repeatKey(after);
  std::vector<RepeatOf> moved;
  // A change of case or outer blanks only moves nothing, but the line is still reported. An empty
  // key is never stored, so it finds no list and points nowhere.
  if (from == to) {
    const auto found = m_lines.find(to);
    const bool first = found == m_lines.end() || found->second.front() == line;
    moved.push_back({line, first ? std::nullopt : std::optional<int>(found->second.front())});
    return moved;
  }
  leave(from, line, moved);
  // join fills moved before the line's own entry is pushed, so that entry comes last.
  moved.push_back({line, join(to, line, moved)});
  return moved;
}

std::vector<RepeatOf> RepeatIndex::remove(int line, std::string_view key) {
  std::vector<RepeatOf> moved;
  leave(repeatKey(key), line, moved);
  return moved;
}

void RepeatIndex::leave(const std::string& key, int line, std::vector<RepeatOf>& moved) {
  if (key.empty()) return;
  const auto found = m_lines.find(key);
  if (found == m_lines.end()) return;
  Lines& lines = found->second;
  const auto at = std::lower_bound(lines.begin(), lines.end(), line);
  if (at == lines.end() || *at != line) return;
  const bool wasFirst = at == lines.begin();
  lines.erase(at);
  if (lines.empty()) {
    // No empty list stays in the map, which is why rekey can call front() unchecked.
    m_lines.erase(found);
    return;
  }
  if (!wasFirst) return;
  moved.push_back({lines.front(), std::nullopt});
  for (auto other = lines.begin() + 1; other != lines.end(); ++other) moved.push_back({*other, lines.front()});
}

std::optional<int> RepeatIndex::join(const std::string& key, int line, std::vector<RepeatOf>& moved) {
  if (key.empty()) return std::nullopt;
  Lines& lines = m_lines[key];
  const auto at = std::lower_bound(lines.begin(), lines.end(), line);
  // Decided before the insert, which invalidates the iterator.
  const bool first = at == lines.begin();
  lines.insert(at, line);
  if (!first) return lines.front();
  for (auto other = lines.begin() + 1; other != lines.end(); ++other) moved.push_back({*other, line});
  return std::nullopt;
}

}  // namespace qv::importing
