#pragma once

#include <string>
#include <string_view>

namespace qv::spreadsheet {

class Worksheet;
class XlsxReader;
class XmlTextSource;

// Reads the rows and cells of a sheet data element, given as text from its
// start tag to its end tag, in one pass over XML events.
void scanSheetData(XlsxReader& reader, Worksheet& sheet, XmlTextSource& sheetData, const std::string& part);

}  // namespace qv::spreadsheet
