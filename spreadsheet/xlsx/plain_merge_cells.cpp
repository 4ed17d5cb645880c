#include "spreadsheet/xlsx/plain_merge_cells.h"

#include "spreadsheet/xlsx/text_finder.h"

namespace qv::spreadsheet {

namespace {

constexpr std::string_view kAnyMerge = "<mergeCell";
constexpr std::string_view kListStart = "<mergeCells";
constexpr std::string_view kListEnd = "</mergeCells>";
constexpr std::string_view kMergeStart = "<mergeCell ref=\"";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isRefChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == ':'; }
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

std::size_t skipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  return at;
}

// Where the content of the start tag at at begins: past its ">", read
// through attributes of plain names and quoted values without '<'; npos
// for any other tag, one that closes itself included.
std::size_t contentStart(std::string_view text, std::size_t at) {
  for (at += kListStart.size();;) {
    const std::size_t blanksAt = at;
    at = skipBlanks(text, at);
    if (at >= text.size()) return std::string_view::npos;
    if (text[at] == '>') return at + 1;
    if (at == blanksAt || !isNameStart(text[at])) return std::string_view::npos;
    while (++at < text.size() && isNameChar(text[at])) {
    }
    if (at + 1 >= text.size() || text[at] != '=' || (text[at + 1] != '"' && text[at + 1] != '\''))
      return std::string_view::npos;
    const std::size_t close = text.find(text[at + 1], at + 2);
    if (close == std::string_view::npos || text.substr(at + 2, close - at - 2).find('<') != std::string_view::npos)
      return std::string_view::npos;
    at = close + 1;
  }
}

// Where the plain content from at ends (its "</mergeCells>"), counting its
// merges; npos when it holds anything else.
std::size_t contentEnd(std::string_view text, std::size_t at, std::size_t& count) {
  for (;;) {
    at = skipBlanks(text, at);
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(kListEnd)) return at;
    if (!rest.starts_with(kMergeStart)) return std::string_view::npos;
    at += kMergeStart.size();
    while (at < text.size() && isRefChar(text[at])) ++at;
    if (at >= text.size() || text[at] != '"') return std::string_view::npos;
    at = skipBlanks(text, at + 1);
    if (!text.substr(at).starts_with("/>")) return std::string_view::npos;
    at += 2;
    ++count;
  }
}

// Whether every '<' of the text starts a tag, but for one processing
// instruction (the XML declaration) the first may start.
bool holdsOnlyTags(std::string_view text) {
  std::size_t from = text.find('<');
  if (from == std::string_view::npos) return true;
  if (text.substr(from).starts_with("<?")) {
    from = text.find("?>", from);
    if (from == std::string_view::npos) return false;
  }
  const std::string_view rest = text.substr(from);
  return rest.find("<!") == std::string_view::npos && rest.find("<?") == std::string_view::npos;
}

}  // namespace

std::optional<PlainMergeList> findPlainMergeList(std::string_view text) {
  // Found by its capital, which markup seldom holds: a part of many sheet
  // settings then costs no look at each of its '<'.
  static const TextFinder anyMerge(std::string(kAnyMerge), kAnyMerge.find('C'));
  const std::size_t start = anyMerge.find(text);
  if (start == std::string_view::npos || !text.substr(start).starts_with(kListStart)) return std::nullopt;
  PlainMergeList list;
  list.begin = contentStart(text, start);
  if (list.begin == std::string_view::npos) return std::nullopt;
  list.end = contentEnd(text, list.begin, list.count);
  // A list without merges leaves nothing to cut.
  if (list.end == std::string_view::npos || list.count == 0) return std::nullopt;
  if (anyMerge.find(text.substr(list.end + kListEnd.size())) != std::string_view::npos) return std::nullopt;
  if (!holdsOnlyTags(text.substr(0, start))) return std::nullopt;
  return list;
}

void cutPlainMergeList(std::string_view text, const PlainMergeList& list, std::string& cut) {
  cut.reserve(text.size() - (list.end - list.begin));
  cut.assign(text.substr(0, list.begin));
  cut.append(text.substr(list.end));
}

}  // namespace qv::spreadsheet
