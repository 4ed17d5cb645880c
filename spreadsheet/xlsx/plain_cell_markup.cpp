#include "spreadsheet/xlsx/plain_cell_markup.h"

namespace qv::spreadsheet {

namespace {

bool isCellMarkupSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the quoted value from at (its closing quote), or none when it
// holds a '<' or a reference or the text ends first.
std::optional<std::size_t> plainValueEnd(std::string_view text, std::size_t at, char quote) {
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == quote) return at;
    if (c == '<' || c == '&') return std::nullopt;
  }
  return std::nullopt;
}

// The v element's text and the end tags after it, from at.
bool readPlainValue(std::string_view text, std::size_t at, PlainCellMarkup& cell) {
  constexpr std::string_view kEnd = "</v></c>";
  const std::size_t end = text.find('<', at);
  if (end == std::string_view::npos || text.compare(end, kEnd.size(), kEnd) != 0) return false;
  std::string_view value = text.substr(at, end - at);
  if (value.find('&') != std::string_view::npos) return false;
  cell.value = value;
  cell.length = end + kEnd.size();
  return true;
}

}  // namespace

std::optional<PlainCellMarkup> readPlainCell(std::string_view text) {
  if (text.size() < 4 || text[0] != '<' || text[1] != 'c') return std::nullopt;
  PlainCellMarkup cell;
  std::size_t at = 2;
  for (;;) {
    const std::size_t spaceAt = at;
    while (at < text.size() && isCellMarkupSpace(text[at])) ++at;
    if (at + 1 >= text.size()) return std::nullopt;
    if (text[at] == '>') break;
    if (text[at] == '/') {
      if (text[at + 1] != '>') return std::nullopt;
      cell.selfClosing = true;
      cell.length = at + 2;
      return cell;
    }
    // A longer element name, or an attribute with no space before it.
    if (at == spaceAt) return std::nullopt;
    const char name = text[at];
    std::optional<std::string_view>* slot = name == 'r' ? &cell.r : name == 's' ? &cell.s : name == 't' ? &cell.t : nullptr;
    if (!slot || *slot || at + 2 >= text.size() || text[at + 1] != '=') return std::nullopt;
    const char quote = text[at + 2];
    if (quote != '"' && quote != '\'') return std::nullopt;
    const std::size_t valueAt = at + 3;
    const std::optional<std::size_t> end = plainValueEnd(text, valueAt, quote);
    if (!end) return std::nullopt;
    *slot = text.substr(valueAt, *end - valueAt);
    at = *end + 1;
  }
  constexpr std::string_view kEmptyEnd = "</c>", kValueStart = "<v>";
  const std::size_t contentAt = at + 1;
  if (text.compare(contentAt, kEmptyEnd.size(), kEmptyEnd) == 0) {
    cell.length = contentAt + kEmptyEnd.size();
    return cell;
  }
  if (text.compare(contentAt, kValueStart.size(), kValueStart) != 0 ||
      !readPlainValue(text, contentAt + kValueStart.size(), cell))
    return std::nullopt;
  return cell;
}

}  // namespace qv::spreadsheet
