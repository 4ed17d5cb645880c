#include "spreadsheet/xlsx/xlsx_reader.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xlsx/comments.h"
#include "spreadsheet/xlsx/drawing.h"
#include "spreadsheet/xlsx/hyperlinks.h"
#include "spreadsheet/xlsx/merged_cells.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/pivot_tables.h"
#include "spreadsheet/xlsx/sheet_relationships.h"
#include "spreadsheet/xlsx/sheet_settings_readers.h"
#include "spreadsheet/xlsx/spreadsheet_namespaces.h"
#include "spreadsheet/xlsx/streamed_part.h"
#include "spreadsheet/xlsx/tables.h"
#include "spreadsheet/xlsx/worksheet_part.h"
#include "spreadsheet/xml/xml_queries.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <bit>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace qv::spreadsheet {

namespace {

// Whether two of the hashes are equal, through a table of open slots at
// least twice their number: no sort of them. A hash of 0 marks an open
// slot, so one is taken as 1, which at worst reports a repeat where there
// is none: the callers then compare the texts.
bool repeats(const std::vector<std::size_t>& hashes) {
  const std::size_t mask = std::bit_ceil(2 * hashes.size() + 1) - 1;
  std::vector<std::size_t> slots(mask + 1, 0);
  for (std::size_t hash : hashes) {
    const std::size_t key = hash == 0 ? 1 : hash;
    std::size_t at = key & mask;
    while (slots[at] != 0 && slots[at] != key) at = (at + 1) & mask;
    if (slots[at] == key) return true;
    slots[at] = key;
  }
  return false;
}

}  // namespace

XlsxReader::XlsxReader(Workbook& owner, ZipArchive package) : workbook(owner), archive(std::move(package)) {
  workbook.sharedTexts = &sharedTexts;
}

XlsxReader::~XlsxReader() {
  if (workbook.sharedTexts == &sharedTexts) workbook.sharedTexts = nullptr;
}

// The model takes the name off its pending list before calling; a direct
// call leaves it there, and the model's later call finds nothing to read.
void XlsxReader::readSheetParts(Workbook&, const std::string& sheetName) {
  auto found = pendingSheetIds.find(sheetName);
  if (found == pendingSheetIds.end()) return;
  if (!m_pendingPartUses) countPendingPartUses();
  const std::optional<std::string> relationshipId = std::move(found->second);
  pendingSheetIds.erase(found);
  if (m_pendingPartUses && !m_pendingPartUses->empty()) {
    if (auto path = sheetPartPath(relationshipId)) --(*m_pendingPartUses)[*path];
  }

  // A sheet without a part has nothing more to read.
  std::optional<SheetPart> part = readWorksheetPart(*this, sheetName, relationshipId);
  if (!part) return;
  readMergedCells(*this, *part);
  readSheetRelationships(*this, *part);
  readHyperlinks(*part);
  readSheetExtras(*part);
  readPageBreaks(*part);
}

void XlsxReader::readSheetExtras(const SheetPart& part) {
  readSheetDrawing(*this, part);
  readSheetComments(*this, part);
  readSheetPivotTables(*this, part);
  readSheetTables(*this, part);
  // These read below their element alone: the many sheets without it skip
  // the search for its children.
  if (part.elements.dataValidations) readDataValidations(part);
  readSheetView(part);
  readAutoFilter(part);
  readConditionalFormats(part);
  readSparklineGroups(part);
  readSheetProtection(part);
  if (part.elements.sheetProperties) {
    readTabColor(part);
    readOutlineSettings(part);
  }
  readPageSetup(part);
}

const std::string* XlsxReader::sheetPartPath(const std::optional<std::string>& relationshipId) const {
  auto target = relationshipId ? worksheetPaths.find(*relationshipId) : worksheetPaths.end();
  if (target == worksheetPaths.end()) return nullptr;
  return &target->second;
}

bool XlsxReader::pendingSheetReads(const std::string& path) {
  if (!m_pendingPartUses) countPendingPartUses();
  if (m_pendingPartUses->empty()) return false;
  auto found = m_pendingPartUses->find(path);
  return found != m_pendingPartUses->end() && found->second > 0;
}

// When no two pending sheets can read one part, every answer is no and
// nothing is counted.
void XlsxReader::countPendingPartUses() {
  auto& uses = m_pendingPartUses.emplace();
  if (!pendingPartsMayRepeat()) return;
  for (const auto& [name, relationshipId] : pendingSheetIds)
    if (auto used = sheetPartPath(relationshipId)) ++uses[*used];
}

// Two pending sheets read one part only when they name one relationship or
// their relationships name one path. Equal texts hash alike, so distinct
// hashes rule both out without a lookup or a table per sheet; a repeated
// hash, mostly a repeated text, leaves the counting to tell.
bool XlsxReader::pendingPartsMayRepeat() const {
  const std::hash<std::string_view> hash;
  std::vector<std::size_t> ids, paths;
  ids.reserve(pendingSheetIds.size());
  paths.reserve(worksheetPaths.size());
  for (const auto& [name, relationshipId] : pendingSheetIds)
    if (relationshipId) ids.push_back(hash(*relationshipId));
  for (const auto& [relationshipId, path] : worksheetPaths) paths.push_back(hash(path));
  return repeats(ids) || repeats(paths);
}

std::string XlsxReader::takeSheetPartPath(const std::string& relationshipId) {
  auto target = worksheetPaths.find(relationshipId);
  std::string path = std::move(target->second);
  worksheetPaths.erase(target);
  return path;
}

void XlsxReader::noteRelationshipId(const std::string& id) {
  if (m_opening) {
    relationshipIds.push_back(id);
    return;
  }
  if (!m_relationshipIdSet) m_relationshipIdSet.emplace(relationshipIds.begin(), relationshipIds.end());
  if (m_relationshipIdSet->insert(id).second) relationshipIds.push_back(id);
}

// Equal ids hash alike, so distinct hashes show that none repeats without
// a table of the ids.
void XlsxReader::uniqueRelationshipIds() {
  m_opening = false;
  const std::hash<std::string_view> hash;
  std::vector<std::size_t> hashes;
  hashes.reserve(relationshipIds.size());
  for (const std::string& id : relationshipIds) hashes.push_back(hash(id));
  if (!repeats(hashes)) return;
  std::unordered_set<std::string> seen;
  std::vector<std::string> unique;
  for (const std::string& id : relationshipIds)
    if (seen.insert(id).second) unique.push_back(id);
  relationshipIds.swap(unique);
}

void XlsxReader::reserveForPendingSheets() {
  const std::size_t pending = workbook.pendingSheets.size();
  xmlParts.reserve(xmlParts.size() + pending);
  sheetDataElements.reserve(sheetDataElements.size() + pending);
  workbook.sheetPartPaths.reserve(workbook.sheetPartPaths.size() + pending);
}

Worksheet* XlsxReader::findSheet(const std::string& name) {
  const SheetList& sheets = workbook.sheets;
  // Sheets are mostly read in workbook order: the one after the last found
  // is asked first, and the map of positions is made only for the others.
  if (m_nextPosition < sheets.size() && sheets[m_nextPosition]->name() == name) return foundSheet(m_nextPosition);
  auto cached = m_sheetPositions.find(name);
  if (cached != m_sheetPositions.end() && cached->second < sheets.size() && sheets[cached->second]->name() == name)
    return foundSheet(cached->second);
  if (m_sheetPositions.size() < sheets.size()) {
    for (std::size_t i = 0; i < sheets.size(); ++i) m_sheetPositions.try_emplace(sheets[i]->name(), i);
    cached = m_sheetPositions.find(name);
    if (cached != m_sheetPositions.end() && sheets[cached->second]->name() == name) return foundSheet(cached->second);
  }
  // Positions may be stale after sheets were replaced; the list decides.
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i]->name() != name) continue;
    m_sheetPositions.insert_or_assign(name, i);
    return foundSheet(i);
  }
  return nullptr;
}

Worksheet* XlsxReader::foundSheet(std::size_t position) {
  m_nextPosition = position + 1;
  return workbook.sheets[position].get();
}

Worksheet& XlsxReader::ensureSheet(const std::string& name) {
  if (Worksheet* sheet = findSheet(name)) return *sheet;
  return ensureWorksheet(workbook, name);
}

XmlDocument* XlsxReader::findPart(const std::string& path) {
  auto found = xmlParts.find(path);
  if (found != xmlParts.end()) return &found->second;
  if (!m_partsReadOnce.contains(path) || !findPartEntry(archive, path)) return nullptr;
  XmlDocument document = readPartOnce(path);
  return &xmlParts.insert_or_assign(path, std::move(document)).first->second;
}

void XlsxReader::checkPartOnce(const std::string& path) {
  const ZipEntry* entry = findPartEntry(archive, path);
  if (!entry) throw ExcelArchiveException("The archive has no entry of that name.", path);
  xmlParts.erase(path);
  auto check = [](XmlTokenizer& tokenizer) {
    while (tokenizer.next() != XmlEventKind::EndOfDocument) {
    }
  };
  // A part of more than one piece streams through the tokenizer and is
  // never held whole: the content types part of a package of many parts is
  // megabytes long. A small one is checked whole, which keeps none of its
  // text in the tokenizer's buffers.
  if (entry->size() > ZipDecompressor::kChunkSize) {
    readStreamedPart(archive, *entry, path, [&](XmlTextSource& text) {
      XmlTokenizer tokenizer(text, path);
      check(tokenizer);
    });
  } else {
    XmlTokenizer tokenizer(archive.read(*entry), path);
    check(tokenizer);
  }
  archive.release(*entry);
  m_partsReadOnce.insert(path);
}

void XlsxReader::readEventsOnce(const std::string& path, const std::function<void(XmlTokenizer&)>& readEvents,
                                const std::function<void(const XmlDocument&)>& readDocument) {
  const ZipEntry* entry = findPartEntry(archive, path);
  if (!entry) throw ExcelArchiveException("The archive has no entry of that name.", path);
  xmlParts.erase(path);
  const std::string& text = archive.read(*entry);
  if (bindsUncommonPrefixes(text)) {
    readDocument(parsePartText(text, path));
  } else {
    XmlTokenizer events(text, path);
    readEvents(events);
  }
  archive.release(*entry);
  m_partsReadOnce.insert(path);
}

void XlsxReader::visitElementsOnce(const std::string& path, std::string_view element,
                                   const std::function<void(const AttributeLookup&)>& visit) {
  readEventsOnce(
      path,
      [&](XmlTokenizer& events) {
        for (XmlEventKind kind = events.next(); kind != XmlEventKind::EndOfDocument; kind = events.next()) {
          if (kind == XmlEventKind::StartElement && events.name() == element)
            visit([&events](std::string_view name) { return events.attributeValue(name); });
        }
      },
      [&](const XmlDocument& document) {
        for (pugi::xml_node node : descendantElements(document.document(), element))
          visit([node](std::string_view name) { return attributeValue(node, name); });
      });
}

XmlDocument XlsxReader::readPartOnce(const std::string& path) {
  const ZipEntry* entry = findPartEntry(archive, path);
  if (!entry) throw ExcelArchiveException("The archive has no entry of that name.", path);
  xmlParts.erase(path);
  XmlDocument document = parsePartText(archive.read(*entry), path);
  archive.release(*entry);
  m_partsReadOnce.insert(path);
  return document;
}

XlsxReader& xlsxReaderOf(Workbook& workbook) {
  auto* reader = dynamic_cast<XlsxReader*>(workbook.reader.get());
  if (!reader) throw std::logic_error("The workbook was not opened from an .xlsx package");
  return *reader;
}

}  // namespace qv::spreadsheet
