#pragma once

#include "spreadsheet/model/sheet_color.h"
#include "spreadsheet/xml/xml_names.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// The attribute readings of the sheet settings and the extra parts: every
// value that does not read gives none (or the caller's default), never an
// error.
namespace qv::spreadsheet {

class Workbook;

std::optional<std::string> textAttribute(pugi::xml_node element, std::string_view name,
                                         NameMatch match = NameMatch::Exact);
// A decimal integer (surrounding blanks allowed), else none.
std::optional<int> wholeAttribute(pugi::xml_node element, std::string_view name, NameMatch match = NameMatch::Exact);
// A finite floating-point number, else none.
std::optional<double> decimalAttribute(pugi::xml_node element, std::string_view name,
                                       NameMatch match = NameMatch::Exact);
// A switch that is on only when written "1".
bool isOne(pugi::xml_node element, std::string_view name);
// A switch that is off only when written "0".
bool isNotZero(pugi::xml_node element, std::string_view name);

// The text without the blanks (space, tab, line feed, carriage return) at
// either end.
std::string_view trimmed(std::string_view text);

// The colour of a colour element (rgb, theme with tint, indexed) made
// directly from its ARGB text; none when it names no colour.
std::optional<SheetColor> sheetColorOf(const Workbook& workbook, pugi::xml_node element);

}  // namespace qv::spreadsheet
