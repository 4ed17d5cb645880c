#pragma once

#include "spreadsheet/model/color_resolution.h"

#include <optional>
#include <pugixml.hpp>
#include <string_view>

// Attribute readings shared by the styles part and the rich text runs.
namespace qv::spreadsheet {

// Absent 0; the trimmed value when it reads as an integer; else 1 for
// "true" in any letter case, 0 otherwise.
int intAttribute(pugi::xml_node element, std::string_view name);
// The attribute of the first child of that name; none without the child or
// the attribute.
std::optional<std::string_view> childAttribute(pugi::xml_node element, std::string_view childName,
                                               std::string_view attribute);
// False without the child; true when its val is absent; false for a val
// of "0" or "false" (trimmed, any case); true otherwise.
bool childFlag(pugi::xml_node element, std::string_view childName);
// True unless the trimmed, lower-cased text is "false" or "0".
bool flagValue(std::string_view text);
// The rgb, theme, tint and indexed attributes of a colour element.
ColorElement colorElementOf(pugi::xml_node element);

}  // namespace qv::spreadsheet
