#pragma once

#include <string>

namespace qv::spreadsheet {

class XlsxReader;

// The hyperlink elements of the sheet part: external links through the
// sheet's relationships, internal ones by their location.
void readHyperlinks(XlsxReader& reader, const std::string& sheetName);

}  // namespace qv::spreadsheet
