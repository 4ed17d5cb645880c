#pragma once

#include "spreadsheet/model/block_list.h"
#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xls/biff_stream.h"
#include "spreadsheet/xls/formula_result.h"
#include "spreadsheet/xls/xls_shared_texts.h"
#include "spreadsheet/xls/xls_styles.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

// One BOUNDSHEET record.
struct BoundSheetEntry {
  // Offset of the sheet's BOF record in the Workbook stream.
  std::uint32_t streamOffset = 0;
  // 0 visible, 1 hidden, 2 very hidden.
  std::uint8_t visibility = 0;
  // 0 worksheet or dialog sheet, 1 macro sheet, 2 chart, 6 module.
  std::uint8_t sheetType = 0;
  std::string name;
};

// One EXTERNSHEET entry: a supporting link and a range of its sheets.
struct XtiEntry {
  std::uint16_t supportingLink = 0;
  std::uint16_t firstSheet = 0;
  std::uint16_t lastSheet = 0;
};

// What formula text needs of the workbook.
struct FormulaContext {
  // Every BOUNDSHEET's name, whatever its type: sheet indexes count them all.
  std::vector<std::string> sheetNames;
  std::vector<XtiEntry> xtiEntries;
  // Per SUPBOOK record: whether it is the link to this workbook itself.
  std::vector<bool> selfLinks;
  // Per NAME record; empty when the name could not be read.
  std::vector<std::string> definedNames;
};

// A shared (SHRFMLA) or array (ARRAY) formula's tokens and the extra data
// after them, as views of the stream.
struct FormulaBody {
  std::string_view tokens;
  std::string_view extra;
};

// A formula cell that takes its formula from the shared or array formula
// anchored at another cell; resolved when the sheet ends.
struct PendingFormula {
  int row = 0;
  int column = 0;
  std::uint16_t xfIndex = 0;
  std::uint16_t anchorRow = 0;
  std::uint16_t anchorColumn = 0;
  FormulaResult result;
  // How many cells of the sheet were stored as shared formulas before it
  // (StoredFormula), for writing them all out in the order read.
  std::size_t storedBefore = 0;
};

// A cell stored already as a shared formula of the workbook's shared texts
// (Worksheet::storeSharedFormulaInOrder), with what writing it out as a
// PendingFormula takes, should the formula turn out not to give every
// cell its text. Small, as a sheet may hold one in every row: a text
// result lies in the reader's list of them.
struct StoredFormula {
  std::uint16_t row = 0;
  std::uint8_t column = 0;
  FormulaResult::Kind kind = FormulaResult::Kind::Number;
  std::uint8_t code = 0;
  std::uint16_t xfIndex = 0;
  std::uint16_t anchorRow = 0;
  std::uint16_t anchorColumn = 0;
  std::uint32_t formula = 0;
  // The number, or the text's place in the list.
  double number = 0;
};

// The state of one .xls read. It gives the workbook the shared texts its
// cells refer to (Workbook::ownSharedTexts).
class XlsReader {
 public:
  XlsReader(std::string_view stream, Workbook& workbook)
      : stream(stream),
        workbook(workbook),
        sharedTexts(giveSharedTexts(workbook)),
        sharedStrings(sharedTexts.strings) {}
  // A stream in the pieces of the file it lies in, read in place.
  XlsReader(std::vector<std::string_view> streamPieces, Workbook& workbook)
      : pieces(streamPieces.size() > 1 ? std::make_unique<BiffPieces>(std::move(streamPieces)) : nullptr),
        stream(pieces ? BiffStream(*pieces) : BiffStream(streamPieces.empty() ? "" : streamPieces.front())),
        workbook(workbook),
        sharedTexts(giveSharedTexts(workbook)),
        sharedStrings(sharedTexts.strings) {}

  // Only for a stream in several pieces, which stream reads.
  std::unique_ptr<const BiffPieces> pieces;
  BiffStream stream;
  Workbook& workbook;
  XlsStyles styles;
  XlsSharedTexts& sharedTexts;
  std::vector<std::string>& sharedStrings;
  // How many shared strings the SST announced; more than it held when its
  // data ended early.
  std::uint32_t announcedSharedStrings = 0;
  FormulaContext formulaContext;
  bool date1904 = false;
  // Cells stored so far, over every sheet.
  std::size_t storedCells = 0;

  // Of the sheet being read; emptied when it ends.
  std::vector<PendingFormula> pendingFormulas;
  BlockList<StoredFormula> storedFormulas;
  std::vector<std::string> storedFormulaTexts;
  std::map<std::pair<std::uint16_t, std::uint16_t>, FormulaBody> sharedBodies;
  std::map<std::pair<std::uint16_t, std::uint16_t>, FormulaBody> arrayBodies;
  // The number in sharedTexts of the shared formula anchored at a cell.
  std::map<std::pair<std::uint16_t, std::uint16_t>, std::uint32_t> sharedFormulaNumbers;

 private:
  static XlsSharedTexts& giveSharedTexts(Workbook& workbook) {
    auto texts = std::make_unique<XlsSharedTexts>();
    XlsSharedTexts& given = *texts;
    workbook.ownSharedTexts = std::move(texts);
    workbook.sharedTexts = &given;
    return given;
  }
};

}  // namespace qv::spreadsheet
