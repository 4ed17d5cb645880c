#include "spreadsheet/xlsx/decode_workbook.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/xlsx/styles_part.h"
#include "spreadsheet/xlsx/theme_part.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <optional>
#include <unordered_set>

namespace qv::spreadsheet {

namespace {

constexpr const char* kContentTypesPart = "[Content_Types].xml";
constexpr const char* kWorkbookRelsPart = "xl/_rels/workbook.xml.rels";
constexpr const char* kWorkbookPart = "xl/workbook.xml";

std::optional<std::string> attributeText(pugi::xml_node element, std::string_view name) {
  auto value = attributeValue(element, name);
  if (!value) return std::nullopt;
  return std::string(*value);
}

void readDefinedNames(Workbook& workbook, pugi::xml_node document) {
  pugi::xml_node names = firstDescendant(document, "definedNames");
  if (!names) return;
  for (pugi::xml_node element : childElements(names, "definedName")) {
    auto name = attributeText(element, "name");
    if (!name) continue;
    DefinedName defined{.name = std::move(*name), .formula = innerText(element)};
    if (auto localSheetId = attributeValue(element, "localSheetId")) defined.localSheetId = parseInteger(*localSheetId);
    defined.comment = attributeText(element, "comment");
    defined.hidden = attributeValue(element, "hidden") == "1";
    workbook.definedNames.push_back(std::move(defined));
  }
}

void readWorkbookProtection(Workbook& workbook, pugi::xml_node document) {
  pugi::xml_node element = firstDescendant(document, "workbookProtection");
  if (!element) return;
  workbook.protection = WorkbookProtection{.lockStructure = attributeValue(element, "lockStructure") == "1",
                                           .lockWindows = attributeValue(element, "lockWindows") == "1"};
}

// Files written with the 1904 date system count serial days from
// 1904-01-01; reading them from 1899-12-30 would put every date four years
// and a day early.
bool readDate1904(pugi::xml_node document) {
  pugi::xml_node properties = firstDescendant(document, "workbookPr");
  auto value = attributeValue(properties, "date1904");
  return value == "1" || value == "true";
}

}  // namespace

std::unique_ptr<Workbook> decodeWorkbook(std::string bytes) {
  std::optional<ZipArchive> archive;
  try {
    archive.emplace(ZipArchive::open(std::move(bytes)));
  } catch (...) {
    throw ExcelArchiveException("Not a valid .xlsx file: the data could not be read as a ZIP archive.", std::nullopt,
                                std::current_exception());
  }
  return openXlsxPackage(std::move(*archive));
}

std::unique_ptr<Workbook> openXlsxPackage(ZipArchive archive) {
  if (findPartEntry(archive, "mimetype") || !findPartEntry(archive, kWorkbookPart)) {
    throw ExcelArchiveException(
        "Not a valid .xlsx file: no readable workbook (xl/workbook.xml) was found. Only Office Open XML "
        "(.xlsx) spreadsheets are supported.",
        kWorkbookPart);
  }
  auto workbook = std::make_unique<Workbook>();
  auto owned = std::make_unique<XlsxReader>(*workbook, std::move(archive));
  XlsxReader& reader = *owned;
  workbook->reader = std::move(owned);

  readContentTypes(reader);
  readWorkbookRelationships(reader);
  readThemePart(reader);
  readStylesPart(reader, workbook->stylesTarget);
  readSharedStrings(reader);
  readWorkbookPart(reader, false);
  return workbook;
}

void readContentTypes(XlsxReader& reader) {
  requirePart(reader, kContentTypesPart);
  reader.checkPartOnce(kContentTypesPart);
}

void readWorkbookRelationships(XlsxReader& reader) {
  requirePart(reader, kWorkbookRelsPart);
  Workbook& workbook = reader.workbook;
  reader.visitElementsOnce(kWorkbookRelsPart, "Relationship", [&](const XlsxReader::AttributeLookup& attribute) {
    auto id = attribute("Id");
    if (auto target = attribute("Target")) {
      auto type = attribute("Type");
      if (type == relationship_types::kTheme) {
        if (!reader.themeTarget && !target->empty()) reader.themeTarget = std::string(*target);
      } else if (type == relationship_types::kStyles) {
        workbook.stylesTarget = normalizeTarget(*target);
      } else if (type == relationship_types::kWorksheet) {
        if (id) reader.worksheetPaths[std::string(*id)] = "xl/" + normalizeTarget(*target);
      } else if (type == relationship_types::kSharedStrings) {
        workbook.sharedStringsTarget = normalizeTarget(*target);
      }
    }
    if (id) reader.noteRelationshipId(std::string(*id));
  });
}

void readWorkbookPart(XlsxReader& reader, bool collectIds) {
  requirePart(reader, kWorkbookPart);
  XmlDocument document = reader.readPartOnce(kWorkbookPart);
  Workbook& workbook = reader.workbook;
  std::unordered_set<std::string> known;
  for (const auto& sheet : workbook.sheets) known.insert(sheet->name());

  for (pugi::xml_node sheet : descendantElements(document.document(), "sheet")) {
    if (auto name = attributeText(sheet, "name")) {
      if (known.insert(*name).second) workbook.sheets.push_back(std::make_shared<Worksheet>(workbook, *name));
      auto [slot, added] = reader.pendingSheetIds.insert_or_assign(*name, attributeText(sheet, "r:id"));
      if (added) workbook.pendingSheets.push_back(*name);
    }
    if (collectIds) {
      if (auto id = attributeValue(sheet, "r:id")) reader.noteRelationshipId(std::string(*id));
    }
  }
  if (collectIds) return;
  readDefinedNames(workbook, document.document());
  readWorkbookProtection(workbook, document.document());
  reader.date1904 = readDate1904(document.document());
}

bool hasContentTypeOverride(XlsxReader& reader, std::string_view contentType) {
  XmlDocument* document = reader.findPart(kContentTypesPart);
  if (!document) return false;
  for (pugi::xml_node element : descendantElements(document->document(), "Override"))
    if (attributeValue(element, "ContentType") == contentType) return true;
  return false;
}

}  // namespace qv::spreadsheet
