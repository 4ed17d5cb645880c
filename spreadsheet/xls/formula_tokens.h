#pragma once

#include "spreadsheet/xls/xls_reader.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The text of a BIFF8 formula (without the leading "="), built from its
// tokens and the extra data after them. None when the tokens hold anything
// the text cannot be written for: an unknown token or function, a
// reference into another workbook, data that runs out. In relative mode
// (a shared formula) relative references are offsets from the base cell.
std::optional<std::string> formulaTextFromTokens(std::string_view tokens, std::string_view extra,
                                                 const FormulaContext& context, bool relative = false, int baseRow = 0,
                                                 int baseColumn = 0);

// formulaTextFromTokens for many formulas of one workbook: the working
// memory is kept from one formula to the next.
class FormulaTextMaker {
 public:
  struct Scratch;

  explicit FormulaTextMaker(const FormulaContext& context);
  ~FormulaTextMaker();
  FormulaTextMaker(const FormulaTextMaker&) = delete;
  FormulaTextMaker& operator=(const FormulaTextMaker&) = delete;

  std::optional<std::string> text(std::string_view tokens, std::string_view extra, bool relative = false,
                                  int baseRow = 0, int baseColumn = 0);

 private:
  const FormulaContext& m_context;
  std::unique_ptr<Scratch> m_scratch;
};

// A sheet name as a formula writes it: bare when it reads as a name,
// otherwise in single quotes with inner quotes doubled.
std::string quoteSheetName(std::string_view name);

}  // namespace qv::spreadsheet
