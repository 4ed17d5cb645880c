#pragma once

#include <string>

namespace qv::spreadsheet {

class XlsxReader;

// Reads "xl/" + target into the workbook's style tables: cell formats and
// their number format ids, fills, borders, differential formats, distinct
// fonts, indexed colour overrides and the file's number format codes.
// Throws ExcelFormatException "Corrupt or unreadable styles part." (part
// "xl/styles.xml") when the package has no such entry, and
// NumberFormatError "Invalid double" for a font size that is no number.
void readStylesPart(XlsxReader& reader, const std::string& target);

}  // namespace qv::spreadsheet
