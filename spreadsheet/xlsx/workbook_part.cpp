#include "spreadsheet/xlsx/workbook_part.h"

#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qv::spreadsheet {

namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";

// What the workbook part says, read alike from events and from a tree:
// each reading calls these with an element's attribute lookup.
class WorkbookContent {
 public:
  WorkbookContent(XlsxReader& reader, bool collectIds)
      : m_reader(reader), m_workbook(reader.workbook), m_collectIds(collectIds) {
    // A workbook mostly has one sheet per worksheet relationship: sized for
    // those, the tables of many sheets are not rebuilt as they grow.
    const std::size_t expected = m_workbook.sheets.size() + reader.worksheetPaths.size();
    m_reader.pendingSheetIds.reserve(expected);
    m_workbook.sheets.reserve(reader.worksheetPaths.size());
    m_workbook.pendingSheets.reserve(reader.worksheetPaths.size());
    // Into a workbook without sheets every name read is pending, so the
    // pending ids tell which names are known and no set of them is made.
    m_tracksKnown = !m_workbook.sheets.empty() || !m_reader.pendingSheetIds.empty();
    if (!m_tracksKnown) return;
    m_known.reserve(expected);
    for (const auto& sheet : m_workbook.sheets) m_known.insert(sheet->name());
  }

  bool collectsIds() const { return m_collectIds; }

  // A sheet element: its sheet, pending under its r:id.
  template <typename Attribute>
  void sheet(const Attribute& attribute) {
    auto id = attribute("r:id");
    if (auto name = attribute("name")) {
      std::string text(*name);
      auto [slot, added] =
          m_reader.pendingSheetIds.insert_or_assign(text, id ? std::optional<std::string>(*id) : std::nullopt);
      if (m_tracksKnown ? m_known.insert(text).second : added)
        m_workbook.sheets.push_back(std::make_shared<Worksheet>(m_workbook, text));
      // A name new to the pending ids is not on the pending list either.
      if (added) m_workbook.pendingSheets.pushNew(std::move(text));
    }
    if (m_collectIds && id) m_reader.noteRelationshipId(std::string(*id));
  }

  // A definedName element of the first definedNames element, without its
  // formula (the element's text); none without a name.
  template <typename Attribute>
  static std::optional<DefinedName> definedName(const Attribute& attribute) {
    auto name = attribute("name");
    if (!name) return std::nullopt;
    DefinedName defined{.name = std::string(*name)};
    if (auto localSheetId = attribute("localSheetId")) defined.localSheetId = parseInteger(*localSheetId);
    if (auto comment = attribute("comment")) defined.comment = std::string(*comment);
    defined.hidden = attribute("hidden") == "1";
    return defined;
  }
  void addDefinedName(DefinedName defined) { m_workbook.definedNames.push_back(std::move(defined)); }

  // The first workbookProtection element.
  template <typename Attribute>
  void protection(const Attribute& attribute) {
    m_workbook.protection = WorkbookProtection{.lockStructure = attribute("lockStructure") == "1",
                                               .lockWindows = attribute("lockWindows") == "1"};
  }

  // The date1904 attribute of the first workbookPr element. Files written
  // with the 1904 date system count serial days from 1904-01-01; reading
  // them from 1899-12-30 would put every date four years and a day early.
  void dateSystem(std::optional<std::string_view> date1904) {
    m_reader.date1904 = date1904 == "1" || date1904 == "true";
  }

 private:
  XlsxReader& m_reader;
  Workbook& m_workbook;
  bool m_collectIds;
  bool m_tracksKnown = false;
  // The sheet names met, when the pending ids do not tell.
  std::unordered_set<std::string> m_known;
};

// The events in document order, as the tree's lookups would find the
// elements: every sheet, then (unless only ids are collected) the first
// definedNames element's definedName children with all text below each,
// and the first workbookProtection and workbookPr.
void readEvents(XmlTokenizer& events, WorkbookContent& content) {
  auto attribute = [&events](std::string_view name) { return events.attributeValue(name); };
  bool namesSeen = false, protectionSeen = false, propertiesSeen = false;
  // The depth of the first definedNames element while inside it, else 0,
  // and the definedName read and its depth while inside one.
  std::size_t namesDepth = 0, nameDepth = 0;
  std::optional<DefinedName> defined;
  for (XmlEventKind kind = events.next(); kind != XmlEventKind::EndOfDocument; kind = events.next()) {
    if (kind == XmlEventKind::Text || kind == XmlEventKind::CData) {
      if (defined) defined->formula += events.text();
      continue;
    }
    if (kind == XmlEventKind::EndElement) {
      if (defined && events.depth() < nameDepth) {
        content.addDefinedName(std::move(*defined));
        defined.reset();
      }
      if (events.depth() < namesDepth) namesDepth = 0;
      continue;
    }
    if (kind != XmlEventKind::StartElement) continue;
    std::string_view name = events.name();
    if (name == "sheet") content.sheet(attribute);
    if (content.collectsIds()) continue;
    // A self-closing element is not counted in the depth.
    const std::size_t depth = events.depth() + (events.isSelfClosing() ? 1 : 0);
    if (name == "definedNames" && !namesSeen) {
      namesSeen = true;
      if (!events.isSelfClosing()) namesDepth = depth;
    } else if (name == "definedName" && namesDepth > 0 && depth == namesDepth + 1) {
      if (auto started = WorkbookContent::definedName(attribute)) {
        if (events.isSelfClosing()) {
          content.addDefinedName(std::move(*started));
        } else {
          defined = std::move(started);
          nameDepth = depth;
        }
      }
    } else if (name == "workbookProtection" && !protectionSeen) {
      protectionSeen = true;
      content.protection(attribute);
    } else if (name == "workbookPr" && !propertiesSeen) {
      propertiesSeen = true;
      content.dateSystem(attribute("date1904"));
    }
  }
}

void readDocument(const XmlDocument& document, WorkbookContent& content) {
  pugi::xml_node top = document.document();
  for (pugi::xml_node sheet : descendantElements(top, "sheet"))
    content.sheet([sheet](std::string_view name) { return attributeValue(sheet, name); });
  if (content.collectsIds()) return;
  if (pugi::xml_node names = firstDescendant(top, "definedNames")) {
    for (pugi::xml_node element : childElements(names, "definedName")) {
      auto defined =
          WorkbookContent::definedName([element](std::string_view name) { return attributeValue(element, name); });
      if (!defined) continue;
      defined->formula = innerText(element);
      content.addDefinedName(std::move(*defined));
    }
  }
  if (pugi::xml_node protection = firstDescendant(top, "workbookProtection"))
    content.protection([protection](std::string_view name) { return attributeValue(protection, name); });
  content.dateSystem(attributeValue(firstDescendant(top, "workbookPr"), "date1904"));
}

}  // namespace

void readWorkbookPart(XlsxReader& reader, bool collectIds) {
  requirePart(reader, kWorkbookPart);
  WorkbookContent content(reader, collectIds);
  reader.readEventsOnce(
      kWorkbookPart, [&](XmlTokenizer& events) { readEvents(events, content); },
      [&](const XmlDocument& document) { readDocument(document, content); });
}

}  // namespace qv::spreadsheet
