#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

class Worksheet;
class XlsxReader;
struct SheetPart;
struct SheetRelationship;

// The sheet part's relationships, as written, into the sheet; a damaged
// relationships part keeps those read before the damage.
void readSheetRelationships(XlsxReader& reader, const SheetPart& part);

// The manual page breaks of rowBreaks and colBreaks (ids above 0).
void readPageBreaks(const SheetPart& part);

// The sheet's first relationship of exactly that type, or nullptr.
const SheetRelationship* firstRelationshipOfType(const Worksheet& sheet, std::string_view type);

// Relationship id -> resolved part path for the part's relationships part;
// empty without one, and a damaged one keeps what was read before.
std::map<std::string, std::string> relationshipMapOf(XlsxReader& reader, const std::string& partPath);

}  // namespace qv::spreadsheet
