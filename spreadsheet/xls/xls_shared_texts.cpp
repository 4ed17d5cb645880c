#include "spreadsheet/xls/xls_shared_texts.h"

#include "spreadsheet/xls/formula_tokens.h"

namespace qv::spreadsheet {

StyledText XlsSharedTexts::textAt(std::uint32_t position) const { return StyledText(strings[position]); }

void XlsSharedTexts::fillText(std::uint32_t position, StyledText& text) const {
  if (text.runs || text.style || !text.text) {
    text = textAt(position);
    return;
  }
  text.text->assign(strings[position]);
}

// The reader keeps only the formulas that write every cell's text within
// the longest text (FormulaTextMaker::readSharedTree).
void XlsSharedTexts::fillFormula(std::uint32_t formula, int row, int column, std::string& text) const {
  m_formulas[formula].writeInto(text, row, column, FormulaTextMaker::longestText());
}

std::uint32_t XlsSharedTexts::addFormula() {
  m_formulas.emplace_back();
  return static_cast<std::uint32_t>(m_formulas.size() - 1);
}

}  // namespace qv::spreadsheet
