#pragma once

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_document.h"
#include "spreadsheet/zip/zip_archive.h"

#include <string>

// The sheet operations that replace a blank package's sheet by the sheets
// of an .xls file, keeping the package parts consistent. They work on a
// workbook opened from an .xlsx package. Names are taken by value: a caller
// may pass a sheet's own name, which goes with the sheet.
namespace qv::spreadsheet {

// Moves the sheet's contents to a sheet of the new name; nothing when there
// is no sheet of the old name or already one of the new name.
void renameSheet(Workbook& workbook, std::string oldName, std::string newName);

// Removes the sheet with its part, relationship, content-type entry and
// workbook sheet element; the last sheet is never removed.
void deleteSheet(Workbook& workbook, std::string name);

// The archive's file entries in order, without directories and the removed
// path; entries among the parts hold that part's document as text.
ZipArchive rebuildArchive(const ZipArchive& archive, const XmlParts& parts, const std::string& removedPath);

// Makes the sheet the default one; false when there is no such sheet.
bool setDefaultSheet(Workbook& workbook, const std::string& name);

}  // namespace qv::spreadsheet
