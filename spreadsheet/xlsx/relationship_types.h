/*
 * Holds the identifiers that tell apart the parts and XML elements of an xlsx package:
 * relationship types, one content type and three namespaces. They are names to compare with, not
 * addresses to fetch, so a changed character means that a part or element no longer matches. Being
 * inline constexpr views of literals, they can be included in many sources and never dangle.
 */
#pragma once

#include <string_view>

// Relationship and content types of the transitional SpreadsheetML namespace;
// those of the strict namespace are deliberately not recognised.
namespace qv::spreadsheet::relationship_types {

inline constexpr std::string_view kStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kWorksheet =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view kSharedStrings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr std::string_view kTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr std::string_view kTable = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table";
inline constexpr std::string_view kPivotTable =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/pivotTable";
// A workbook part uses this type to point to its pivot caches, and a pivot table part to point to
// its own.
inline constexpr std::string_view kPivotCacheDefinition =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/pivotCacheDefinition";
inline constexpr std::string_view kDrawing =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
inline constexpr std::string_view kComments =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
// A media type as declared in the package's content types, not a relationship type.
inline constexpr std::string_view kSharedStringsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
inline constexpr std::string_view kSpreadsheetMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// The namespace of the r:id attributes; the relationship types above extend it by one more
// segment.
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The namespace of the elements inside .rels parts, distinct from the officeDocument one above.
inline constexpr std::string_view kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

}  // namespace qv::spreadsheet::relationship_types
