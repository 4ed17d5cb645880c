/*
 * Renames, deletes and selects sheets while keeping the workbook model and the package beneath it
 * in step. A rename is a copy followed by a delete, so it relies on deleteSheet to drop what
 * belongs to the old name. Deleting a sheet that has a package part rebuilds the whole archive in
 * memory, with parsed parts written out as text and other entries copied through.
 */
#include "spreadsheet/xls/sheet_swap.h"

#include "spreadsheet/xls/memory_archive.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

void removeName(std::vector<std::string>& names, const std::string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

void removeChildrenWith(pugi::xml_node parent, std::string_view attribute, std::string_view value) {
  // The matches are collected first, since removing a child during the loop would break the
  // iteration over its siblings.
  std::vector<pugi::xml_node> doomed;
  for (pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element && attributeValue(child, attribute) == value) doomed.push_back(child);
  for (pugi::xml_node child : doomed) parent.remove_child(child);
}

std::string markupOf(const XmlDocument& part) {
  std::string markup;
  for (pugi::xml_node node : part.document().children()) markup += writeXml(node);
  return markup;
}

void removeSheetPart(XlsxReader& reader, const std::string& path) {
  // The relationship names its target relative to the xl folder, so xl/worksheets/sheet1.xml is
  // looked for as worksheets/sheet1.xml. The content-type entry uses the full path with a leading
  // slash.
  auto at = path.find("worksheets");
  std::string target = at == std::string::npos ? path : path.substr(at);
  if (XmlDocument* relationships = reader.findPart("xl/_rels/workbook.xml.rels"))
    removeChildrenWith(relationships->root(), "Target", target);
  if (XmlDocument* contentTypes = reader.findPart("[Content_Types].xml"))
    removeChildrenWith(contentTypes->root(), "PartName", "/" + path);
  reader.xmlParts.erase(path);
  // Parts held in xmlParts are written as they stand at this moment, so edits to them have to come
  // before the rebuild.
  reader.archive = rebuildArchive(reader.archive, reader.xmlParts, path);
}

}  // namespace

void renameSheet(Workbook& workbook, std::string oldName, std::string newName) {
  if (!workbook.findSheet(oldName) || workbook.findSheet(newName)) return;
  // This has to precede deleteSheet, which resets a default that still carries the old name.
  if (workbook.defaultSheet == oldName) workbook.defaultSheet = newName;
  ensureWorksheet(workbook, newName);
  if (workbook.findSheet(oldName)) workbook.copySheet(ensureWorksheet(workbook, oldName), newName);
  if (auto styles = workbook.cellStyleIndexes.find(oldName); styles != workbook.cellStyleIndexes.end()) {
    CellStyleIndexes copy = styles->second;
    workbook.cellStyleIndexes.insert_or_assign(newName, std::move(copy));
  }
  deleteSheet(workbook, oldName);
}

void deleteSheet(Workbook& workbook, std::string name) {
  if (workbook.sheets.size() <= 1) return;
  if (workbook.defaultSheet == name) workbook.defaultSheet.reset();
  std::erase_if(workbook.sheets, [&](const auto& sheet) { return sheet->name() == name; });
  removeName(workbook.mergeChangedSheets, name);
  removeName(workbook.rightToLeftSheets, name);

  XlsxReader& reader = xlsxReaderOf(workbook);
  if (auto path = workbook.sheetPartPaths.find(name); path != workbook.sheetPartPaths.end()) {
    removeSheetPart(reader, path->second);
    workbook.sheetPartPaths.erase(path);
  }
  // The sheet element in the workbook part is removed only when the reader held sheet data under
  // this name.
  if (reader.sheetDataElements.erase(name) > 0) {
    if (XmlDocument* part = reader.findPart("xl/workbook.xml"))
      removeChildrenWith(firstDescendant(part->document(), "sheets"), "name", name);
  }
  workbook.cellStyleIndexes.erase(name);
}

ZipArchive rebuildArchive(const ZipArchive& archive, const XmlParts& parts, const std::string& removedPath) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const ZipEntry* entry : archive.entries()) {
    const std::string& path = entry->name();
    if (path.ends_with('/') || path == removedPath) continue;
    // A parsed part takes precedence over the archived bytes, which may lack changes made since it
    // was parsed.
    if (auto part = parts.find(path); part != parts.end()) {
      files.emplace_back(path, markupOf(part->second));
    } else {
      files.emplace_back(path, archive.read(*entry));
    }
  }
  return memoryArchive(std::move(files));
}

bool setDefaultSheet(Workbook& workbook, const std::string& name) {
  if (!workbook.findSheet(name)) return false;
  workbook.defaultSheet = name;
  return true;
}

}  // namespace qv::spreadsheet
