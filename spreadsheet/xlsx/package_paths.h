#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Path arithmetic of the package: relationship targets and parts' names.
namespace qv::spreadsheet {

// "/xl/x" -> "x", "/x" -> "x", anything else unchanged. The package path of
// a workbook-level part is then "xl/" followed by the result.
std::string normalizeTarget(std::string_view target);
// That package path, "xl/" followed by the normalized target.
std::string workbookPartPath(std::string_view target);

// A target relative to the owner part's folder ("..", "." and empty pieces
// resolved; ".." at the root stays at the root), or from the package root
// when it starts with "/".
std::string resolveTarget(std::string_view ownerPart, std::string_view target);

// The relationships part of a part: "xl/worksheets/sheet1.xml" ->
// "xl/worksheets/_rels/sheet1.xml.rels".
std::string relsPartName(std::string_view partPath);
// The same written into name, whose memory a caller naming the parts of
// many sheets in turn keeps.
void assignRelsPartName(std::string& name, std::string_view partPath);

// One more than the highest number of the ids written "rId" followed by
// decimal digits; ids of any other form are passed over (1 when none fits).
std::int64_t nextRelationshipId(const std::vector<std::string>& ids);

}  // namespace qv::spreadsheet
