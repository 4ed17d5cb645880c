#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace qv::spreadsheet {

class Worksheet;
class XlsxReader;

// What the steps after the worksheet part read from: the sheet, the path
// of its part (relationship targets resolve against it) and the part's
// parsed document as the first step left it.
struct SheetPart {
  Worksheet& sheet;
  const std::string& path;
  pugi::xml_node document;
};

// The sheet's part, or none when the sheet, its part path or its parsed
// document is missing (the sheet had no part to read).
std::optional<SheetPart> sheetPartOf(XlsxReader& reader, const std::string& sheetName);

}  // namespace qv::spreadsheet
