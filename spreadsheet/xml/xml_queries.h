#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "spreadsheet/xml/xml_names.h"

namespace qv::spreadsheet {

// Lookups over a parsed tree, with the name matching a part's reader uses.
// All of them walk the tree without recursion, so depth cannot exhaust the
// stack.

// The first child element of that name; an empty node when there is none.
pugi::xml_node childElement(pugi::xml_node parent, std::string_view name, NameMatch match = NameMatch::Exact);
std::vector<pugi::xml_node> childElements(pugi::xml_node parent, std::string_view name,
                                          NameMatch match = NameMatch::Exact);

// Elements below the node (not the node itself), in document order.
std::vector<pugi::xml_node> descendantElements(pugi::xml_node node);
std::vector<pugi::xml_node> descendantElements(pugi::xml_node node, std::string_view name,
                                               NameMatch match = NameMatch::Exact);
pugi::xml_node firstDescendant(pugi::xml_node node, std::string_view name, NameMatch match = NameMatch::Exact);

// The value of the first attribute of that name; none when it is absent.
std::optional<std::string_view> attributeValue(pugi::xml_node element, std::string_view name,
                                               NameMatch match = NameMatch::Exact);

// Every text and CDATA node below the node, joined in document order.
std::string innerText(pugi::xml_node node);
// The node's own child text nodes (not CDATA, not deeper), joined.
std::string ownText(pugi::xml_node node);

// The node as markup, without declaration or indentation.
std::string writeXml(pugi::xml_node node);

}  // namespace qv::spreadsheet
