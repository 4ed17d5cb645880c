#pragma once

#include "spreadsheet/xlsx/sheet_part.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

class Worksheet;
class XlsxReader;

// Reads the worksheet part of the sheet of that name, which the workbook
// part's sheet element points at by its r:id: its direction, header/footer
// marker, column definitions and, through a scan of the sheet data cut out
// of the text, its rows and cells. Records the part's document and path and
// the sheet data element for the later steps, and gives the sheet's part
// for the steps that read its settings and extras; none when the sheet has
// no part.
std::optional<SheetPart> readWorksheetPart(XlsxReader& reader, const std::string& name,
                                           const std::optional<std::string>& relationshipId);

// The column widths, outline levels and hidden and collapsed columns of
// the part's col elements, in document order.
void readColumnDefinitions(Worksheet& sheet, const std::vector<pugi::xml_node>& columns);

// "true"/"1" and "false"/"0" in any letter case; anything else throws
// std::invalid_argument "\"<text>\" can not be parsed to boolean.".
bool parseXmlBoolean(std::string_view text);

// Throws ExcelFormatException with the message, or "Damaged or corrupt
// worksheet content." when it is empty, and the part.
[[noreturn]] void raiseDamagedContent(const std::string& message, std::optional<std::string> part);

}  // namespace qv::spreadsheet
