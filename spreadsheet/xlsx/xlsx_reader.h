#pragma once

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/shared_string_table.h"
#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/xlsx/sheet_part.h"
#include "spreadsheet/xlsx/sheet_part_stream.h"
#include "spreadsheet/xlsx/sheet_part_tree.h"
#include "spreadsheet/xml/xml_document.h"
#include "spreadsheet/zip/zip_archive.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qv::spreadsheet {

class XmlTokenizer;

// Parsed parts by package path.
using XmlParts = std::unordered_map<std::string, XmlDocument>;

// A cell costs the model over a hundred bytes, while a styled empty cell
// takes ten bytes of markup: past this many cells a workbook is refused
// rather than let a small file fill the memory (some 3 GB at the limit).
inline constexpr std::size_t kMaxStoredCells = 20'000'000;

// The reading state of one .xlsx workbook, kept in the workbook's reader
// slot so that its pending sheets can be read later. It holds what the
// model leaves to the file reader: the package, the parsed parts, the
// sheet data elements, the relationship id of each pending sheet and the
// shared strings. The workbook-wide parts (content types, the workbook and
// its relationships) hold an element per sheet: they are read into the
// fields below and not kept, and findPart parses them again on request.
class XlsxReader : public SheetPartReader {
 public:
  XlsxReader(Workbook& workbook, ZipArchive archive);
  ~XlsxReader() override;

  // Runs the per-sheet steps for a sheet that is still pending; nothing
  // when it was read already.
  void readSheetParts(Workbook& workbook, const std::string& sheetName) override;

  Workbook& workbook;
  ZipArchive archive;
  // Every part parsed and kept so far.
  XmlParts xmlParts;
  // The tree the sheet parts' documents share.
  SheetPartTree sheetPartTree;
  SheetPartStream::Buffers sheetPartBuffers;
  // Each read sheet's sheetData element, as left in its parsed part.
  std::unordered_map<std::string, pugi::xml_node> sheetDataElements;
  // The r:id of the workbook part's sheet element of each sheet not read
  // yet (none when the element has no r:id).
  std::unordered_map<std::string, std::optional<std::string>> pendingSheetIds;
  // Every relationship id met, each once, in the order first met.
  std::vector<std::string> relationshipIds;
  // Worksheet relationship id -> the package path of its target.
  std::unordered_map<std::string, std::string> worksheetPaths;
  // The path of the relationships part of the sheet read last, kept so
  // that each sheet's is written in the same memory.
  std::string sheetRelsPath;
  // The Target of the workbook's first theme relationship that has one.
  std::optional<std::string> themeTarget;
  SharedStringTable sharedStrings;
  SharedStringTexts sharedTexts{sharedStrings};
  // The workbook counts serial dates from 1904-01-01 (workbookPr date1904).
  bool date1904 = false;
  // Cells stored from the sheet data of every sheet read so far.
  std::size_t storedCells = 0;

  // The package path of the part a workbook sheet element's r:id points
  // at, or none when its relationship is missing.
  // Points into worksheetPaths: no string is made per sheet and step.
  const std::string* sheetPartPath(const std::optional<std::string>& relationshipId) const;
  // Whether a sheet not read yet reads the part at that path.
  bool pendingSheetReads(const std::string& path);
  // The path sheetPartPath gives for the id, moved out of worksheetPaths:
  // for a part no sheet not read yet reads, whose path is then kept in
  // sheetPartPaths alone. Only for an id sheetPartPath knows.
  std::string takeSheetPartPath(const std::string& relationshipId);

  // The parsed part at that path, or nullptr. A workbook-wide part read
  // and not kept (readPartOnce) is parsed again and kept from then on.
  XmlDocument* findPart(const std::string& path);
  // Parses the part as readPartDocument does, for a reading that keeps
  // what it needs of it; a document kept for the path is dropped, as a
  // second reading replaces it. findPart parses it again when asked.
  XmlDocument readPartOnce(const std::string& path);
  // Reads the part once as readPartOnce would parse it, keeping nothing, as
  // readPartOnce. A part that binds no uncommon prefix is parsed with its
  // names as written, so readEvents takes the tokenizer's events in place
  // of a tree (a fault stops them where the tokenizer meets it); any other
  // is parsed and handed to readDocument.
  void readEventsOnce(const std::string& path, const std::function<void(XmlTokenizer&)>& readEvents,
                      const std::function<void(const XmlDocument&)>& readDocument);
  // An element's attribute of that name as written, or none.
  using AttributeLookup = std::function<std::optional<std::string_view>(std::string_view)>;
  // Calls visit for each element of that name in the part, in document
  // order, through readEventsOnce.
  void visitElementsOnce(const std::string& path, std::string_view element,
                         const std::function<void(const AttributeLookup&)>& visit);
  // Checks the part as readPartOnce would parse it, for a part nothing is
  // read from: the tokenizer's pass alone, which finds every fault the
  // parse finds (the document parser accepts whatever it accepts), over
  // the text as it streams from the archive.
  void checkPartOnce(const std::string& path);
  // Appends the id to relationshipIds unless it is there already. While
  // the package opens, ids are appended as met and made unique once it
  // has opened (uniqueRelationshipIds), which costs no table entry per id.
  void noteRelationshipId(const std::string& id);
  // Drops repeated ids, keeping the first of each in its place; later ids
  // are noted against a set made from the list.
  void uniqueRelationshipIds();
  // Room in the tables filled per sheet for every sheet now pending.
  void reserveForPendingSheets();
  // The sheet of that name, or nullptr; looked up by name, not by walking
  // the workbook's list, so that many sheets cost no quadratic time.
  Worksheet* findSheet(const std::string& name);
  // The sheet of that name, created (ensureWorksheet) when missing.
  Worksheet& ensureSheet(const std::string& name);

 private:
  // The steps after the hyperlinks: the sheet's drawing, comments, pivot
  // tables and tables, then its settings.
  void readSheetExtras(const SheetPart& part);
  // The sheet at that position, noted as the last one found.
  Worksheet* foundSheet(std::size_t position);

  bool m_opening = true;
  std::optional<std::unordered_set<std::string>> m_relationshipIdSet;
  // The parts readPartOnce read or checkPartOnce checked, which findPart
  // may parse again.
  std::unordered_set<std::string> m_partsReadOnce;
  // Sheet name -> position in the workbook's sheets, checked on use.
  std::unordered_map<std::string, std::size_t> m_sheetPositions;
  // The position after the sheet findSheet found last.
  std::size_t m_nextPosition = 0;
  // Pending sheets per part path, counted before the first sheet is read
  // and kept up to date as sheets are read; empty when no two sheets read
  // one part.
  std::optional<std::unordered_map<std::string, std::size_t>> m_pendingPartUses;
  void countPendingPartUses();
  bool pendingPartsMayRepeat() const;
};

// The .xlsx reading state of a workbook that decodeWorkbook opened;
// throws std::logic_error for a workbook read otherwise.
XlsxReader& xlsxReaderOf(Workbook& workbook);

}  // namespace qv::spreadsheet
