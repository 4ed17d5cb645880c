/*
 * Finds the package's theme part, parses it and turns its colour scheme into the workbook's list
 * of theme colours. The path is settled first, then the parsed document is kept in the reader's
 * xmlParts, and the scheme's entries are gathered by local name before being laid out in a fixed
 * order. Each early return leaves themeColors as it was.
 */
#include "spreadsheet/xlsx/theme_part.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <array>
#include <map>

namespace qv::spreadsheet {

namespace {

// A name's place here becomes its index in themeColors, whatever order the scheme lists its
// entries in.
constexpr std::array<std::string_view, 12> kThemeColorNames{
    "lt1", "dk1", "lt2", "dk2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink",
};

std::optional<std::string> schemeColorText(pugi::xml_node entry) {
  pugi::xml_node value = entry.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
  if (!value) return std::nullopt;
  std::string_view kind = localName(value.name());
  std::optional<std::string_view> text;
  if (kind == "srgbClr") {
    text = attributeValue(value, "val");
  } else if (kind == "sysClr") {
    // lastClr holds the colour last computed for a system colour; val, the fallback, is a system
    // colour's name such as "windowText", so the text need not be hex digits.
    text = attributeValue(value, "lastClr");
    if (!text) text = attributeValue(value, "val");
  } else {
    return std::nullopt;
  }
  // An entry without the attribute is skipped like one of an unknown kind.
  if (!text) return std::nullopt;
  return std::string(*text);
}

}  // namespace

std::optional<std::string> themePartPath(XlsxReader& reader) {
  if (const std::optional<std::string>& target = reader.themeTarget) {
    // "/xl/theme/theme1.xml" loses its slash, and "theme/theme2.xml" becomes
    // "xl/theme/theme2.xml". A recorded target is final: the fallbacks below are not tried even if
    // no such entry exists.
    if (target->starts_with("/")) return target->substr(1);
    if (target->starts_with("xl/")) return *target;
    return "xl/" + *target;
  }
  if (findPartEntry(reader.archive, "xl/theme/theme1.xml")) return "xl/theme/theme1.xml";
  for (const ZipEntry* entry : reader.archive.entries()) {
    std::string_view name = entry->name();
    if (name.starts_with("xl/theme/") && name.ends_with(".xml")) return entry->name();
  }
  return std::nullopt;
}

void readThemePart(XlsxReader& reader) {
  auto path = themePartPath(reader);
  const ZipEntry* entry = path ? findPartEntry(reader.archive, *path) : nullptr;
  if (!entry) return;
  const std::string& bytes = reader.archive.read(*entry);
  XmlDocument* document;
  try {
    // Parsing comes before the insertion, so a malformed theme leaves xmlParts unchanged.
    document = &reader.xmlParts.insert_or_assign(*path, XmlDocument::parse(bytes, *path)).first->second;
  } catch (const ExcelFormatException&) {
    return;
  }
  pugi::xml_node scheme = firstDescendant(document->document(), "clrScheme", NameMatch::Local);
  if (!scheme) return;
  std::map<std::string, std::string, std::less<>> stored;
  for (pugi::xml_node entry : scheme.children()) {
    if (entry.type() != pugi::node_element) continue;
    if (auto text = schemeColorText(entry)) stored.insert_or_assign(std::string(localName(entry.name())), *text);
  }
  if (stored.empty()) return;
  auto& colors = reader.workbook.themeColors;
  colors.clear();
  for (std::string_view name : kThemeColorNames) {
    auto found = stored.find(name);
    // An absent colour still takes its slot, keeping later indexes right.
    colors.push_back(found == stored.end() ? std::nullopt : std::optional<std::string>(found->second));
  }
}

}  // namespace qv::spreadsheet
