#pragma once

#include "spreadsheet/xls/formula_tree.h"
#include "spreadsheet/xls/sheet_name_quoting.h"
#include "spreadsheet/xls/xls_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::spreadsheet {

// The text of a BIFF8 formula (without the leading "="), built from its
// tokens and the extra data after them. None when the tokens hold anything
// the text cannot be written for: an unknown token or function, a
// reference into another workbook, data that runs out. In relative mode
// (a shared formula) relative references are offsets from the base cell.
std::optional<std::string> formulaTextFromTokens(std::string_view tokens, std::string_view extra,
                                                 const FormulaContext& context, bool relative = false, int baseRow = 0,
                                                 int baseColumn = 0);

// formulaTextFromTokens for the many formulas of one sheet, keeping its
// working memory from one formula to the next.
class FormulaTextMaker {
 public:
  explicit FormulaTextMaker(const FormulaContext& context);

  std::optional<std::string> text(std::string_view tokens, std::string_view extra, bool relative = false,
                                  int baseRow = 0, int baseColumn = 0);
  // The same for the body of a shared or array formula, a view of the
  // Workbook stream: its tokens are read once, for the first cell that
  // asks, and written out for each.
  std::optional<std::string> bodyText(std::string_view tokens, std::string_view extra, bool relative, int baseRow,
                                      int baseColumn);
  // Reads a shared formula's body into tree for cells to write out later
  // (FormulaTree::writeInto with the longest text this maker writes);
  // false when the tokens give up, or when the text at some cell might
  // pass that length, which only a text written for that cell tells.
  bool readSharedTree(std::string_view tokens, std::string_view extra, FormulaTree& tree);
  static std::size_t longestText();

 private:
  bool read(std::string_view tokens, std::string_view extra, FormulaTree& tree);

  const FormulaContext& m_context;
  FormulaTree m_tree;
  std::vector<std::size_t> m_stack;
  // By the address of the body's tokens; none for a body that gives up.
  std::unordered_map<const char*, std::optional<FormulaTree>> m_bodies;
};

}  // namespace qv::spreadsheet
