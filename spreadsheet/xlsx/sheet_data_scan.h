#pragma once

#include <string>
#include <string_view>

namespace qv::spreadsheet {

class Worksheet;
class XlsxReader;

// Reads the rows and cells of a sheet data element, given as text from its
// start tag to its end tag, in one pass over XML events.
void scanSheetData(XlsxReader& reader, Worksheet& sheet, std::string_view sheetData, const std::string& part);

}  // namespace qv::spreadsheet
