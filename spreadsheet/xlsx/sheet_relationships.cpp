/*
 * Turns the relationships part that belongs to a sheet or another part into a list or a map, and
 * collects a sheet's manual page breaks from its parsed elements. Both relationship readers derive
 * the part's name, take its text from the archive and run it through one event loop that calls
 * them back per element. The list keeps targets as written and wants the root's prefix on the
 * element name; the map resolves targets and goes by local name. firstRelationshipOfType searches
 * the list, so readSheetRelationships has to run before it.
 */
#include "spreadsheet/xlsx/sheet_relationships.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/sheet_part.h"
#include "spreadsheet/xlsx/spreadsheet_namespaces.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"
#include "spreadsheet/xml/xml_tokenizer.h"

namespace qv::spreadsheet {

namespace {

// Visits each Relationship start element of the text until the end or the
// first damage; read as events so that what precedes the damage counts.
// Matched exactly, the name carries the prefix the root element is written
// with, the root being of the same namespace.
template <typename Visit>
void forEachRelationship(std::string_view text, const std::string& part, NameMatch match, Visit visit) {
  // The prefix is taken inside the try as well, so a root that cannot be read gives no
  // relationships instead of an error. Callbacks have stored their results by the time damage is
  // met, which is why swallowing the exception loses nothing read so far.
  try {
    const std::string_view prefix = rootElementPrefix(text);
    XmlTokenizer events(text, part);
    for (XmlEventKind kind = events.next(); kind != XmlEventKind::EndOfDocument; kind = events.next()) {
      if (kind != XmlEventKind::StartElement) continue;
      if (match == NameMatch::Local ? localName(events.name()) == "Relationship"
                                    : isPrefixedName(events.name(), prefix, "Relationship"))
        visit(events);
    }
  } catch (const ExcelFormatException&) {
  }
}

}  // namespace

void readSheetRelationships(XlsxReader& reader, const SheetPart& part) {
  Worksheet* sheet = &part.sheet;
  // The name is written into a string the reader owns, so each call replaces the name of the sheet
  // before.
  std::string& relsPath = reader.sheetRelsPath;
  assignRelsPartName(relsPath, part.path);
  // Cleared before the lookup, so a sheet without a relationships part ends with an empty list and
  // not with older entries.
  sheet->relationships.clear();
  const ZipEntry* entry = findPartEntry(reader.archive, relsPath);
  if (!entry) return;
  const std::string& text = reader.archive.read(*entry);
  forEachRelationship(text, relsPath, NameMatch::Exact, [&](const XmlTokenizer& events) {
    auto id = events.attributeValue("Id");
    auto type = events.attributeValue("Type");
    auto target = events.attributeValue("Target");
    if (!id || !type || !target) return;
    auto mode = events.attributeValue("TargetMode");
    sheet->relationships.push_back(SheetRelationship{std::string(*id), std::string(*type), std::string(*target),
                                                     mode ? std::optional<std::string>(*mode) : std::nullopt});
  });
}

void readPageBreaks(const SheetPart& part) {
  auto read = [&](pugi::xml_node list, LazyCollection<std::set<int>>& breaks) {
    // Most sheets have no breaks: no list is made of a missing element's children.
    if (!list) return;
    for (pugi::xml_node brk : childElements(list, "brk")) {
      auto id = attributeValue(brk, "id");
      auto number = id ? parseInteger(*id) : std::nullopt;
      // An id that is missing, unreadable, 0 or negative is skipped without ending the list.
      if (number && *number > 0) breaks.insert(*number);
    }
  };
  read(part.elements.rowBreaks, part.sheet.rowBreaks);
  read(part.elements.columnBreaks, part.sheet.columnBreaks);
}

// The pointer leads into the sheet's own list, which readSheetRelationships clears and refills, so
// it must not be kept across another read.
const SheetRelationship* firstRelationshipOfType(const Worksheet& sheet, std::string_view type) {
  for (const SheetRelationship& relationship : sheet.relationships)
    if (relationship.type == type) return &relationship;
  return nullptr;
}

std::map<std::string, std::string> relationshipMapOf(XlsxReader& reader, const std::string& partPath) {
  std::map<std::string, std::string> map;
  const std::string relsPath = relsPartName(partPath);
  const ZipEntry* entry = findPartEntry(reader.archive, relsPath);
  if (!entry) return map;
  const std::string& text = reader.archive.read(*entry);
  forEachRelationship(text, relsPath, NameMatch::Local, [&](const XmlTokenizer& events) {
    auto id = events.attributeValue("Id");
    auto target = events.attributeValue("Target");
    // A repeated id takes the later target, while the sheet's list keeps both entries. An element
    // without a Type still counts here.
    if (id && target) map.insert_or_assign(std::string(*id), resolveTarget(partPath, *target));
  });
  return map;
}

}  // namespace qv::spreadsheet
