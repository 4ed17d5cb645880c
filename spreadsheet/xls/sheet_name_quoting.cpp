/*
 * Decides whether a sheet name can stand in a formula as it is, and quotes it otherwise. The name
 * is tested character by character, then part by part between colons, so that in a span such as
 * Jan:Mar each end is judged alone. Letters are ASCII only, so a name with any accented letter is
 * quoted.
 */
#include "spreadsheet/xls/sheet_name_quoting.h"

namespace qv::spreadsheet {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A part such as "AB12" that a formula would read as a cell reference.
bool looksLikeCellReference(std::string_view part) {
  std::size_t letters = 0;
  while (letters < part.size() && isLetter(part[letters])) ++letters;
  // One to three letters and then only digits count: AB12 does, ABCD1 and AB do not. The column is
  // not held against a sheet's width, so ZZZ9 counts too.
  if (letters < 1 || letters > 3 || letters == part.size()) return false;
  for (std::size_t i = letters; i < part.size(); ++i)
    if (!isDigit(part[i])) return false;
  return true;
}

bool isBooleanWord(std::string_view part) {
  // Only the part is raised to capitals, so word must be given in capitals.
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (part.size() != word.size()) return false;
    for (std::size_t i = 0; i < part.size(); ++i) {
      char c = part[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
      if (c != word[i]) return false;
    }
    return true;
  };
  return equalsIgnoringCase("TRUE") || equalsIgnoringCase("FALSE");
}

bool isBareSheetName(std::string_view name) {
  if (name.empty() || !(isLetter(name[0]) || name[0] == '_')) return false;
  for (char c : name)
    if (!(isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == ':')) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t colon = name.find(':', start);
    std::string_view part =
        name.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    if (looksLikeCellReference(part) || isBooleanWord(part)) return false;
    if (colon == std::string_view::npos) return true;
    start = colon + 1;
  }
}

}  // namespace

std::string quoteSheetName(std::string_view name) {
  if (isBareSheetName(name)) return std::string(name);
  std::string quoted = "'";
  for (char c : name) {
    // It's becomes 'It''s'.
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace qv::spreadsheet
