#pragma once

#include "spreadsheet/model/compact_cells.h"
#include "spreadsheet/xls/formula_tree.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qv::spreadsheet {

// What the cells of an .xls workbook share, kept by the workbook once the
// read is done: the shared string table, and the text of each shared
// formula in pieces, written out for each cell that shares it when the
// cell is read.
// A sheet's cells store positions and formula numbers in its place.
class XlsSharedTexts : public SharedTextSource {
 public:
  std::vector<std::string> strings;

  StyledText textAt(std::uint32_t position) const override;
  void fillText(std::uint32_t position, StyledText& text) const override;
  void fillFormula(std::uint32_t formula, int row, int column, std::string& text) const override;

  // A new shared formula, without its pieces yet; its number.
  std::uint32_t addFormula();
  FormulaPieces& formula(std::uint32_t number) { return m_formulas[number]; }
  std::uint32_t formulaCount() const { return static_cast<std::uint32_t>(m_formulas.size()); }

 private:
  // A deque: a formula stays in place while later ones are added.
  std::deque<FormulaPieces> m_formulas;
};

}  // namespace qv::spreadsheet
