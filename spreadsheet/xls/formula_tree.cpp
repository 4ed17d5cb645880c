/*
 * Turns a formula tree into text, either directly for one cell or as literal pieces that are
 * joined again at each cell of a shared formula. One iterative walk serves both: it hands out
 * literal texts and references in reading order, and its callbacks either append to a single
 * string or split at each reference. The walk borrows a mutable path member, so two writes on one
 * tree must not overlap, even though the methods are const.
 */
#include "spreadsheet/xls/formula_tree.h"

#include <charconv>

namespace qv::spreadsheet {

namespace {

void appendReference(std::string& text, TokenReference reference, bool relative, int baseRow, int baseColumn) {
  bool relativeRow = (reference.columnField & 0x8000) != 0;
  bool relativeColumn = (reference.columnField & 0x4000) != 0;
  unsigned column = reference.columnField & 0xFF;
  unsigned row = reference.row;
  // A relative row is a signed 16-bit offset and the sum wraps at 65536: 0xFFFF from base row 0
  // gives row 65535, written as 65536.
  if (relative && relativeRow) row = static_cast<unsigned>(baseRow + static_cast<std::int16_t>(row)) & 0xFFFF;
  // Columns wrap at 256 in the same way: 0xFF from column 0 gives 255, written as IV.
  if (relative && relativeColumn) column = static_cast<unsigned>(baseColumn + static_cast<std::int8_t>(column)) & 0xFF;
  // At most "$IV$65536".
  char buffer[16];
  char* end = buffer;
  if (!relativeColumn) *end++ = '$';
  // Column 27 gives 27 / 26 - 1 = 0 for A and 27 % 26 = 1 for B, so AB.
  if (column >= 26) *end++ = static_cast<char>('A' + column / 26 - 1);
  *end++ = static_cast<char>('A' + column % 26);
  if (!relativeRow) *end++ = '$';
  end = std::to_chars(end, buffer + sizeof buffer, row + 1).ptr;
  text.append(buffer, end);
}

}  // namespace

void FormulaTree::clear() {
  nodes.clear();
  operands.clear();
  root = 0;
}

std::optional<std::string> FormulaTree::write(bool relative, int baseRow, int baseColumn, std::size_t maxLength) const {
  std::string text;
  if (!writeInto(text, relative, baseRow, baseColumn, maxLength)) return std::nullopt;
  return text;
}

std::size_t FormulaTree::referenceCount() const {
  std::size_t count = 0;
  for (const TextNode& node : nodes) count += node.referenceCount;
  return count;
}

template <typename Text, typename Reference>
bool FormulaTree::walk(Text text, Reference reference) const {
  if (nodes.empty()) return false;
  std::vector<Step>& path = m_path;
  path.clear();
  auto enter = [&](std::size_t index) {
    const TextNode& node = nodes[index];
    // The answer is ignored here: the length is cumulative, so the next separator or closing text
    // reports the overrun.
    text(node.open);
    for (std::uint8_t i = 0; i < node.referenceCount; ++i) {
      if (i > 0) text(":");
      reference(node.references[i]);
    }
    path.push_back({index, 0});
  };
  enter(root);
  while (!path.empty()) {
    Step& step = path.back();
    const TextNode& node = nodes[step.node];
    if (step.next == node.count) {
      if (!text(node.close)) return false;
      path.pop_back();
      continue;
    }
    if (step.next > 0 && !text(node.separator)) return false;
    // The counter advances before enter pushes its step, because the push may reallocate path and
    // leave step dangling.
    enter(operands[node.first + step.next++]);
  }
  return true;
}

bool FormulaTree::writeInto(std::string& text, bool relative, int baseRow, int baseColumn,
                            std::size_t maxLength) const {
  text.clear();
  const bool written = walk(
      [&](std::string_view part) {
        text += part;
        return text.size() <= maxLength;
      },
      [&](TokenReference reference) { appendReference(text, reference, relative, baseRow, baseColumn); });
  return written && text.size() <= maxLength;
}

FormulaPieces FormulaTree::pieces() const {
  FormulaPieces pieces;
  if (nodes.empty()) return pieces;
  pieces.literals.emplace_back();
  walk(
      [&](std::string_view part) {
        pieces.literals.back() += part;
        return true;
      },
      [&](TokenReference reference) {
        pieces.references.push_back(reference);
        // Each reference opens a new literal, even an empty one, which keeps literals[i + 1] valid
        // in FormulaPieces::writeInto.
        pieces.literals.emplace_back();
      });
  return pieces;
}

bool FormulaPieces::writeInto(std::string& text, int baseRow, int baseColumn, std::size_t maxLength) const {
  text.clear();
  if (literals.empty()) return false;
  text += literals[0];
  for (std::size_t i = 0; i < references.size(); ++i) {
    appendReference(text, references[i], true, baseRow, baseColumn);
    text += literals[i + 1];
  }
  return text.size() <= maxLength;
}

}  // namespace qv::spreadsheet
