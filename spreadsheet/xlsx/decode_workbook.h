#pragma once

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/zip/zip_archive.h"

#include <memory>
#include <string>

namespace qv::spreadsheet {

class XlsxReader;

// The bytes of an .xlsx or .xlsm file as a workbook whose global parts are
// read and whose sheets are pending (sheetsByName reads them). Throws
// ExcelArchiveException for bytes that are no readable package, and the
// part readers' own errors for damaged global parts.
std::unique_ptr<Workbook> decodeWorkbook(std::string bytes);

// The package check, then the global parts in their fixed order: content
// types, workbook relationships, theme, styles, shared strings, workbook.
std::unique_ptr<Workbook> openXlsxPackage(ZipArchive archive);

void readContentTypes(XlsxReader& reader);
void readWorkbookRelationships(XlsxReader& reader);

// True when an Override of the content types part has that ContentType.
bool hasContentTypeOverride(XlsxReader& reader, std::string_view contentType);

}  // namespace qv::spreadsheet
