/*
 * Puts an XML part whose producer chose its own namespace prefixes into the one spelling the
 * readers look up. bindsUncommonPrefixes scans the raw text and tells whether the parsed tree
 * needs any work; useCanonicalNames then walks that tree with a stack of the bindings in scope and
 * renames in place. The root prefix functions work on text alone and also serve a text that is
 * still arriving.
 */
#include "spreadsheet/xlsx/spreadsheet_namespaces.h"

#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xml/xml_names.h"

#include <string>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

namespace {

using relationship_types::kPackageRelationshipsNamespace;
using relationship_types::kRelationshipsNamespace;
using relationship_types::kSpreadsheetMainNamespace;

constexpr std::string_view kDeclaration = "xmlns:";

bool isElementNamespace(std::string_view uri) {
  return uri == kSpreadsheetMainNamespace || uri == kPackageRelationshipsNamespace;
}

// The relationships namespace under "r" is already the wanted spelling and does not count. The two
// element namespaces count under whatever prefix, since their elements are wanted without one.
bool isUncommonBinding(std::string_view prefix, std::string_view uri) {
  return isElementNamespace(uri) || (uri == kRelationshipsNamespace && prefix != "r");
}

std::string_view prefixOf(std::string_view name) {
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

bool isNameEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

struct Binding {
  std::string_view prefix;
  std::string_view uri;
};

// The innermost binding of the prefix in scope; empty when unbound.
std::string_view uriOf(const std::vector<Binding>& bindings, std::string_view prefix) {
  // Searched from the back because a nested element may bind the same prefix again, and its later
  // entry hides the outer one.
  for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
    if (it->prefix == prefix) return it->uri;
  return {};
}

void renameElement(pugi::xml_node element, const std::vector<Binding>& bindings) {
  std::string_view name = element.name();
  std::string_view prefix = prefixOf(name);
  // The local name is copied into a string before set_name, which may write over the buffer that
  // name views.
  if (!prefix.empty() && isElementNamespace(uriOf(bindings, prefix)))
    element.set_name(std::string(localName(name)).c_str());
  for (pugi::xml_attribute attribute : element.attributes()) {
    std::string_view attributeName = attribute.name();
    std::string_view attributePrefix = prefixOf(attributeName);
    // An unprefixed attribute belongs to no namespace, whatever its element's is. Leaving
    // declarations alone also keeps the views in bindings valid, as they point at these
    // attributes' names.
    if (attributePrefix.empty() || attributePrefix == "r" || attributePrefix == "xmlns") continue;
    if (uriOf(bindings, attributePrefix) == kRelationshipsNamespace)
      attribute.set_name(("r:" + std::string(localName(attributeName))).c_str());
  }
}

}  // namespace

bool bindsUncommonPrefixes(std::string_view text) {
  // A plain search, not a parse: a match in a comment or in character data can give true, which
  // costs a needless tree walk. A declaration cut off before its closing quote ends the search
  // with false.
  for (std::size_t at = text.find(kDeclaration); at != std::string_view::npos; at = text.find(kDeclaration, at)) {
    at += kDeclaration.size();
    std::size_t equals = text.find('=', at);
    if (equals == std::string_view::npos) return false;
    std::string_view prefix = text.substr(at, equals - at);
    while (!prefix.empty() &&
           (prefix.back() == ' ' || prefix.back() == '\t' || prefix.back() == '\n' || prefix.back() == '\r'))
      prefix.remove_suffix(1);
    std::size_t open = text.find_first_of("\"'", equals);
    if (open == std::string_view::npos) return false;
    std::size_t close = text.find(text[open], open + 1);
    if (close == std::string_view::npos) return false;
    if (isUncommonBinding(prefix, text.substr(open + 1, close - open - 1))) return true;
    at = close;
  }
  return false;
}

// Walks depth first with an explicit stack, so deep nesting does not use up the call stack.
// Declarations on the given node itself are not gathered.
void useCanonicalNames(pugi::xml_node node) {
  std::vector<Binding> bindings;
  // Each element to visit with the number of bindings in scope at its parent.
  std::vector<std::pair<pugi::xml_node, std::size_t>> pending;
  // Pushed last to first, so that they are popped in document order.
  for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
    if (child.type() == pugi::node_element) pending.emplace_back(child, 0);
  while (!pending.empty()) {
    auto [element, inScope] = pending.back();
    pending.pop_back();
    // Drops what the subtree visited before had declared; the entries that remain are those of
    // this element's ancestors.
    bindings.resize(inScope);
    // Gathered before renaming, because a declaration also covers the element that carries it,
    // such as an x:worksheet that declares xmlns:x itself.
    for (pugi::xml_attribute attribute : element.attributes()) {
      std::string_view name = attribute.name();
      if (name.starts_with(kDeclaration)) bindings.push_back({name.substr(kDeclaration.size()), attribute.value()});
    }
    renameElement(element, bindings);
    for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling())
      if (child.type() == pugi::node_element) pending.emplace_back(child, bindings.size());
  }
}

std::optional<std::string_view> knownRootElementPrefix(std::string_view text) {
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    std::string_view rest = text.substr(at + 1);
    // "<", "<!" and "<!-" may yet begin a comment.
    if (rest.empty() || rest == "!" || rest == "!-") return std::nullopt;
    if (rest.starts_with("?")) {
      at = text.find("?>", at);
    } else if (rest.starts_with("!--")) {
      at = text.find("-->", at);
    } else if (rest.starts_with("!")) {
      // Steps past a DOCTYPE's "<" alone, so the search goes on to the next "<", be it inside the
      // DOCTYPE or after it.
      ++at;
    } else {
      std::size_t end = 0;
      while (end < rest.size() && rest[end] != ':' && !isNameEnd(rest[end])) ++end;
      // The text stops inside the name: "x" may still grow into "x:worksheet" or "xyz".
      if (end == rest.size()) return std::nullopt;
      return rest[end] == ':' ? rest.substr(0, end + 1) : std::string_view();
    }
    if (at == std::string_view::npos) break;
  }
  return std::nullopt;
}

// An undecided text gives empty here too, the same as an unprefixed root.
std::string_view rootElementPrefix(std::string_view text) { return knownRootElementPrefix(text).value_or(""); }

std::string_view namePrefix(std::string_view name) {
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon + 1);
}

}  // namespace qv::spreadsheet
