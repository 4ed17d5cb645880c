/*
 * Finds nodes, attributes and text in a pugixml tree and prints a node back as markup. Searches
 * below a node share one iterative walk in document order, which hands each node to a visitor that
 * can end it early; searches among direct children simply loop over them. The results are handles
 * or views into the tree, not copies, except for the joined texts and the markup.
 */
#include "spreadsheet/xml/xml_queries.h"

#include <sstream>

namespace qv::spreadsheet {

namespace {

// The node after current in document order, staying below top; empty at
// the end.
pugi::xml_node nextBelow(pugi::xml_node current, pugi::xml_node top) {
  // Goes down first, then sideways, then up to the nearest ancestor with a next sibling. In
  // <top><a><b/></a><c/></top> the step after b climbs to a and gives c. Reaching top ends the
  // walk, so its own siblings are not visited.
  if (pugi::xml_node child = current.first_child()) return child;
  while (current && current != top) {
    if (pugi::xml_node sibling = current.next_sibling()) return sibling;
    current = current.parent();
  }
  return {};
}

template <typename Visit>
void forEachBelow(pugi::xml_node top, Visit visit) {
  // The visitor returns false to stop the walk, as firstDescendant() does at its first match.
  for (pugi::xml_node node = nextBelow(top, top); node; node = nextBelow(node, top)) {
    if (!visit(node)) return;
  }
}

bool isNamedElement(pugi::xml_node node, std::string_view name, NameMatch match) {
  return node.type() == pugi::node_element && nameMatches(node.name(), name, match);
}

}  // namespace

pugi::xml_node childElement(pugi::xml_node parent, std::string_view name, NameMatch match) {
  for (pugi::xml_node child : parent.children()) {
    if (isNamedElement(child, name, match)) return child;
  }
  return {};
}

std::vector<pugi::xml_node> childElements(pugi::xml_node parent, std::string_view name, NameMatch match) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child : parent.children()) {
    if (isNamedElement(child, name, match)) found.push_back(child);
  }
  return found;
}

std::vector<pugi::xml_node> descendantElements(pugi::xml_node node) {
  std::vector<pugi::xml_node> found;
  forEachBelow(node, [&](pugi::xml_node below) {
    if (below.type() == pugi::node_element) found.push_back(below);
    return true;
  });
  return found;
}

std::vector<pugi::xml_node> descendantElements(pugi::xml_node node, std::string_view name, NameMatch match) {
  std::vector<pugi::xml_node> found;
  forEachBelow(node, [&](pugi::xml_node below) {
    if (isNamedElement(below, name, match)) found.push_back(below);
    return true;
  });
  return found;
}

pugi::xml_node firstDescendant(pugi::xml_node node, std::string_view name, NameMatch match) {
  pugi::xml_node found;
  forEachBelow(node, [&](pugi::xml_node below) {
    if (!isNamedElement(below, name, match)) return true;
    found = below;
    return false;
  });
  return found;
}

std::optional<std::string_view> attributeValue(pugi::xml_node element, std::string_view name, NameMatch match) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    // The view points at the attribute's value inside the tree, so it must not outlive the tree or
    // a change of that value.
    if (nameMatches(attribute.name(), name, match)) return std::string_view(attribute.value());
  }
  return std::nullopt;
}

std::string innerText(pugi::xml_node node) {
  std::string text;
  forEachBelow(node, [&](pugi::xml_node below) {
    if (below.type() == pugi::node_pcdata || below.type() == pugi::node_cdata) text += below.value();
    return true;
  });
  return text;
}

std::string ownText(pugi::xml_node node) {
  std::string text;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata) text += child.value();
  }
  return text;
}

std::string writeXml(pugi::xml_node node) {
  std::ostringstream out;
  // Raw format adds no indentation or line breaks, which would otherwise become part of the
  // content.
  node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

}  // namespace qv::spreadsheet
