/*
 * Opens the bytes of a spreadsheet package and builds a Workbook with its global parts read.
 * decodeWorkbook turns bytes into an archive, and openXlsxPackage checks it, ties an XlsxReader to
 * the new workbook and runs the part readers. They share state through those two objects: the
 * relationships pass records the targets and sheet paths that later steps look up.
 */
#include "spreadsheet/xlsx/decode_workbook.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/xlsx/styles_part.h"
#include "spreadsheet/xlsx/theme_part.h"
#include "spreadsheet/xlsx/workbook_part.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <optional>

namespace qv::spreadsheet {

namespace {

constexpr const char* kContentTypesPart = "[Content_Types].xml";
constexpr const char* kWorkbookRelsPart = "xl/_rels/workbook.xml.rels";
constexpr const char* kWorkbookPart = "xl/workbook.xml";

}  // namespace

std::unique_ptr<Workbook> decodeWorkbook(std::string bytes) {
  std::optional<ZipArchive> archive;
  try {
    archive.emplace(ZipArchive::open(std::move(bytes)));
  } catch (...) {
    // Any failure to open the archive, whatever its type, surfaces as this one exception, with the
    // original attached as its cause.
    throw ExcelArchiveException("Not a valid .xlsx file: the data could not be read as a ZIP archive.", std::nullopt,
                                std::current_exception());
  }
  return openXlsxPackage(std::move(*archive));
}

std::unique_ptr<Workbook> openXlsxPackage(ZipArchive archive) {
  // OpenDocument packages carry a "mimetype" entry, so its presence refuses the file even if a
  // workbook part exists.
  if (findPartEntry(archive, "mimetype") || !findPartEntry(archive, kWorkbookPart)) {
    throw ExcelArchiveException(
        "Not a valid .xlsx file: no readable workbook (xl/workbook.xml) was found. Only Office Open XML "
        "(.xlsx) spreadsheets are supported.",
        kWorkbookPart);
  }
  auto workbook = std::make_unique<Workbook>();
  auto owned = std::make_unique<XlsxReader>(*workbook, std::move(archive));
  XlsxReader& reader = *owned;
  // The workbook owns the reader, which was built on that same workbook. Moving the pointer leaves
  // the XlsxReader in place, so the reference taken above stays valid.
  workbook->reader = std::move(owned);

  readContentTypes(reader);
  // Has to run before the styles step, which is passed the stylesTarget it fills in.
  readWorkbookRelationships(reader);
  readThemePart(reader);
  readStylesPart(reader, workbook->stylesTarget);
  readSharedStrings(reader);
  readWorkbookPart(reader, false);
  reader.uniqueRelationshipIds();
  reader.reserveForPendingSheets();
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
        // The first non-empty theme target wins, whereas for styles and shared strings a later
        // relationship overwrites an earlier one.
        if (!reader.themeTarget && !target->empty()) reader.themeTarget = std::string(*target);
      } else if (type == relationship_types::kStyles) {
        workbook.stylesTarget = normalizeTarget(*target);
      } else if (type == relationship_types::kWorksheet) {
        // Sheets are found by relationship id, so a worksheet without an id is left out.
        if (id) reader.worksheetPaths[std::string(*id)] = workbookPartPath(*target);
      } else if (type == relationship_types::kSharedStrings) {
        workbook.sharedStringsTarget = normalizeTarget(*target);
      }
    }
    // Ids are noted for every relationship, even one of another type or without a Target.
    if (id) reader.noteRelationshipId(std::string(*id));
  });
}

// An Override without a ContentType never matches, and without a content types part the answer is
// false.
bool hasContentTypeOverride(XlsxReader& reader, std::string_view contentType) {
  XmlDocument* document = reader.findPart(kContentTypesPart);
  if (!document) return false;
  for (pugi::xml_node element : descendantElements(document->document(), "Override"))
    if (attributeValue(element, "ContentType") == contentType) return true;
  return false;
}

}  // namespace qv::spreadsheet
