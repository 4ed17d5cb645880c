#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

// Producers bind the spreadsheet and relationship namespaces to prefixes of
// their own choosing (x:sheetData, ns:id); the readers look names up as the
// usual spelling writes them. These put a part into that spelling.
namespace qv::spreadsheet {

// True when the text binds the spreadsheet or package relationships
// namespace to a prefix, or the relationships namespace to a prefix other
// than "r": only then has useCanonicalNames anything to rename.
bool bindsUncommonPrefixes(std::string_view text);

// Renames, below the node, the elements of the spreadsheet and package
// relationships namespaces to their local names and the attributes of the
// relationships namespace to "r:" and their local names. Declarations are
// followed through their scopes; other namespaces are left as written, so
// an extension block's elements keep their prefix.
void useCanonicalNames(pugi::xml_node node);

// The prefix of the root element's name with its colon ("x:" for
// <x:worksheet>), empty when unprefixed; the spreadsheet namespace's prefix
// in a part whose root belongs to it.
std::string_view rootElementPrefix(std::string_view text);
// The same for the beginning of a text: none while what follows could
// still change the answer (the root element's name not ended yet).
std::optional<std::string_view> knownRootElementPrefix(std::string_view text);

// The prefix of a name with its colon ("x:" for x:sst), empty without one.
std::string_view namePrefix(std::string_view name);

// Whether the name as written is the prefix followed by the local name.
// Inline: streaming readers ask it of every element.
inline bool isPrefixedName(std::string_view name, std::string_view prefix, std::string_view local) {
  return name.size() == prefix.size() + local.size() && name.ends_with(local) && name.starts_with(prefix);
}

}  // namespace qv::spreadsheet
