/*
 * Holds the XML parts of a small .xlsx package as text constants, packs them into an in-memory
 * archive and has the .xlsx reader open it. The parts find one another by path and id. The package
 * relationships name the workbook part, whose sheet element names a relationship id, and the
 * workbook relationships turn that id into the path of the sheet. A path therefore has to agree
 * between the archive key, the content type entry and the relationship target. After opening, the
 * outline settings of the sheet are brought to their defaults before the workbook is handed to the
 * caller.
 */
#include "spreadsheet/xls/blank_workbook.h"

#include "spreadsheet/xls/memory_archive.h"
#include "spreadsheet/xlsx/decode_workbook.h"

namespace qv::spreadsheet {

namespace {

// A PartName is the archive key with a leading slash, so "/xl/styles.xml" here describes the entry
// "xl/styles.xml" below. The pieces are joined with nothing between them, which is why a piece
// that ends inside a tag keeps a space before its closing parenthesis. Without that space two
// attributes would run together and the XML would not parse.
constexpr const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/sharedStrings.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(</Types>)";

// The target is relative to the package root, since "_rels/.rels" belongs to the package as a
// whole. Ids are local to one relationships part, so this rId1 does not clash with the rId1 of the
// workbook relationships.
constexpr const char* kPackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// The r:id is the link to the sheet part: rId4 must be the worksheet entry in
// kWorkbookRelationships. It is independent of sheetId, which is 1. The xmlns:r declaration has to
// stay, because r:id uses its prefix.
constexpr const char* kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<workbookPr/><sheets><sheet state="visible" name="Sheet1" sheetId="1" r:id="rId4"/></sheets>)"
    R"(<definedNames/><calcPr/></workbook>)";

// Targets here are relative to the folder of the workbook part, so "worksheets/sheet1.xml"
// resolves to "xl/worksheets/sheet1.xml". Writing "xl/" in front would point at "xl/xl/...".
constexpr const char* kWorkbookRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" )"
    R"(Target="theme/theme1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" )"
    R"(Target="styles.xml"/>)"
    R"(<Relationship Id="rId3" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" )"
    R"(Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
    R"(Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";

// The sheetPr element turns both summary flags off, while callers are promised a sheet with them
// on; newBlankWorkbook puts that right after reading. The empty sheetData means the sheet starts
// with no cells.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                               R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                               R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                               R"(<sheetPr><outlinePr summaryBelow="0" summaryRight="0"/></sheetPr>)"
                               R"(<sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
                               R"(<sheetFormatPr customHeight="1" defaultColWidth="14.43" defaultRowHeight="15.75"/>)"
                               R"(<sheetData/></worksheet>)";

// The ids are zero-based positions in the lists of this same part: the single cellXfs entry uses
// font 0, fill 0 and border 0, and its xfId 0 is the single cellStyleXfs entry. Inserting an entry
// ahead of another shifts the ids that refer to it, and the count attributes have to follow. Cell
// format 0 thus gives Arial 10, bottom aligned and unwrapped.
constexpr const char* kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="10.0"/><color rgb="FF000000"/><name val="Arial"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="lightGray"/></fill></fills>)"
    R"(<borders count="1"><border/></borders>)"
    R"(<cellStyleXfs count="1"><xf borderId="0" fillId="0" fontId="0" numFmtId="0" )"
    R"(applyAlignment="1" applyFont="1"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf borderId="0" fillId="0" fontId="0" numFmtId="0" xfId="0" )"
    R"(applyAlignment="1" applyFont="1">)"
    R"(<alignment readingOrder="0" shrinkToFit="0" vertical="bottom" wrapText="0"/></xf></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle xfId="0" name="Normal" builtinId="0"/></cellStyles>)"
    R"(<dxfs count="0"/></styleSheet>)";

constexpr const char* kSharedStrings =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="0" uniqueCount="0"/>)";

// The colour scheme lists twelve colours in the order the schema fixes: dk1, lt1, dk2, lt2, six
// accents, then the two link colours. With zero-based positions accent1, 4285F4, is number 4. Line
// widths are in EMU, 12700 to the point, so 9525 is 0.75 pt, 25400 is 2 pt and 38100 is 3 pt. The
// schema asks for at least three entries in each style list of fmtScheme, which is why equal
// entries are repeated.
constexpr const char* kTheme =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Sheets">)"
    R"(<a:themeElements><a:clrScheme name="Sheets">)"
    R"(<a:dk1><a:srgbClr val="000000"/></a:dk1><a:lt1><a:srgbClr val="FFFFFF"/></a:lt1>)"
    R"(<a:dk2><a:srgbClr val="000000"/></a:dk2><a:lt2><a:srgbClr val="FFFFFF"/></a:lt2>)"
    R"(<a:accent1><a:srgbClr val="4285F4"/></a:accent1><a:accent2><a:srgbClr val="EA4335"/></a:accent2>)"
    R"(<a:accent3><a:srgbClr val="FBBC04"/></a:accent3><a:accent4><a:srgbClr val="34A853"/></a:accent4>)"
    R"(<a:accent5><a:srgbClr val="FF6D01"/></a:accent5><a:accent6><a:srgbClr val="46BDC6"/></a:accent6>)"
    R"(<a:hlink><a:srgbClr val="1155CC"/></a:hlink><a:folHlink><a:srgbClr val="1155CC"/></a:folHlink>)"
    R"(</a:clrScheme>)"
    R"(<a:fontScheme name="Sheets"><a:majorFont><a:latin typeface="Arial"/><a:ea typeface="Arial"/>)"
    R"(<a:cs typeface="Arial"/></a:majorFont><a:minorFont><a:latin typeface="Arial"/><a:ea typeface="Arial"/>)"
    R"(<a:cs typeface="Arial"/></a:minorFont></a:fontScheme>)"
    R"(<a:fmtScheme name="Office"><a:fillStyleLst>)"
    R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
    R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst>)"
    R"(<a:lnStyleLst><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>)"
    R"(<a:ln w="25400"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>)"
    R"(<a:ln w="38100"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>)"
    R"(<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>)"
    R"(<a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>)"
    R"(<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
    R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
    R"(</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>)";

}  // namespace

std::unique_ptr<Workbook> newBlankWorkbook() {
  // The keys are package paths without a leading slash. A part added here also needs a content
  // type and, to be found from the workbook, a relationship.
  ZipArchive package = memoryArchive({
      {"[Content_Types].xml", kContentTypes},
      {"_rels/.rels", kPackageRelationships},
      {"xl/workbook.xml", kWorkbook},
      {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
      {"xl/worksheets/sheet1.xml", kSheet},
      {"xl/styles.xml", kStyles},
      {"xl/sharedStrings.xml", kSharedStrings},
      {"xl/theme/theme1.xml", kTheme},
  });
  // The archive is moved into the opener, so package must not be used after this line.
  std::unique_ptr<Workbook> workbook = openXlsxPackage(std::move(package));
  for (const auto& sheet : sheetsByName(*workbook)) {
    // This is a reference, so the assignment below changes the sheet itself and not a copy.
    OutlineSettings& outline = sheet->outlineSettings;
    // One switch that is off is enough to replace the whole settings object, so any other field in
    // it returns to its default as well.
    if (!outline.summaryBelow || !outline.summaryRight || !outline.showOutlineSymbols) outline = OutlineSettings{};
  }
  return workbook;
}

}  // namespace qv::spreadsheet
