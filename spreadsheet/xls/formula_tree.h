#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

// A cell or area reference as the tokens hold it: row and column field
// (the column in the low 8 bits, 0x4000 a relative column, 0x8000 a
// relative row).
struct TokenReference {
  std::uint16_t row = 0;
  std::uint16_t columnField = 0;
};

// One operand or operation of a formula: its own text, then its reference
// (none, a cell, or the two corners of an area), then the texts of its
// operands, joined by the separator, then the closing text. The operands
// are the nodes listed at first..first+count in the tree's operand list.
struct TextNode {
  std::string open;
  std::uint8_t referenceCount = 0;
  TokenReference references[2];
  std::string_view separator;
  std::string_view close;
  std::size_t first = 0;
  std::size_t count = 0;
};

// A formula's text as literal pieces and the references between them, for
// a shared formula written at many cells: its text at a cell is the first
// piece, the first reference written from the cell, the second piece and
// so on; one piece more than references.
struct FormulaPieces {
  std::vector<std::string> literals;
  std::vector<TokenReference> references;

  // The text at the cell into text, whose room is reused; false once it
  // would pass maxLength characters.
  bool writeInto(std::string& text, int baseRow, int baseColumn, std::size_t maxLength) const;
};

// A formula read from its tokens but not yet written out: references are
// written only then, so that a shared formula's tree serves every cell
// that shares it, each writing its references from its own position.
class FormulaTree {
 public:
  std::vector<TextNode> nodes;
  // Positions in nodes: the operands of every node.
  std::vector<std::size_t> operands;
  std::size_t root = 0;

  void clear();
  // The formula text, references relative to (baseRow, baseColumn) in
  // relative mode; none once the text would pass maxLength characters.
  // A deep tree costs no recursion.
  std::optional<std::string> write(bool relative, int baseRow, int baseColumn, std::size_t maxLength) const;
  // The same into text, whose room is reused; false for none.
  bool writeInto(std::string& text, bool relative, int baseRow, int baseColumn, std::size_t maxLength) const;
  // The references the text writes out, a cell's or an area corner's each.
  std::size_t referenceCount() const;
  // The text in pieces around its references; none for an empty tree.
  FormulaPieces pieces() const;

 private:
  struct Step {
    std::size_t node;
    std::size_t next;
  };
  // Calls text and reference for the text's parts in order; false when
  // text says to stop.
  template <typename Text, typename Reference>
  bool walk(Text text, Reference reference) const;

  // The walk's working memory, kept from one write to the next.
  mutable std::vector<Step> m_path;
};

}  // namespace qv::spreadsheet
