#pragma once

#include <string_view>

namespace qv::spreadsheet {

// How a part's reader compares element and attribute names: exactly as
// written, prefix included (x:sheet is not sheet), or by the local name
// left after dropping any prefix up to the first colon.
enum class NameMatch { Exact, Local };

// Inline, with a plain loop: names are short, and a sheet's readers ask
// this of millions of them, where a call of the C library's search for
// each would cost more than the search.
inline std::string_view localName(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] == ':') return name.substr(i + 1);
  return name;
}

// wanted is the bare name a reader looks for.
inline bool nameMatches(std::string_view actual, std::string_view wanted, NameMatch match) {
  return (match == NameMatch::Exact ? actual : localName(actual)) == wanted;
}

}  // namespace qv::spreadsheet
