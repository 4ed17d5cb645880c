#pragma once

#include <map>
#include <string>

namespace qv::spreadsheet {

class XlsxReader;

// The sheet part's relationships, as written, into the sheet; a damaged
// relationships part keeps those read before the damage.
void readSheetRelationships(XlsxReader& reader, const std::string& sheetName);

// The manual page breaks of rowBreaks and colBreaks (ids above 0).
void readPageBreaks(XlsxReader& reader, const std::string& sheetName);

// Relationship id -> resolved part path for the part's relationships part;
// empty without one, and a damaged one keeps what was read before.
std::map<std::string, std::string> relationshipMapOf(XlsxReader& reader, const std::string& partPath);

}  // namespace qv::spreadsheet
