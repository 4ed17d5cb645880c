#pragma once

#include "spreadsheet/model/block_list.h"
#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/cell_format.h"
#include "spreadsheet/model/number_words.h"
#include "spreadsheet/model/trivial_vector.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

struct SheetCell;

// The text of a shared string by its position, made when a cell is read;
// and, for a reader that stores shared formulas (appendSharedFormula), the
// text of a formula many cells share, written for each cell when it is read.
class SharedTextSource {
 public:
  virtual ~SharedTextSource() = default;
  virtual StyledText textAt(std::uint32_t position) const = 0;
  // The same into a text already made, whose room a source may reuse.
  virtual void fillText(std::uint32_t position, StyledText& text) const { text = textAt(position); }
  // The shared formula's text as the cell at the row and column writes it,
  // into text, whose room is reused. std::logic_error from a source that
  // keeps no formulas.
  virtual void fillFormula(std::uint32_t formula, int row, int column, std::string& text) const;
};

// One stored cell in 16 bytes: its row and column, the value's kind and
// the format as a slot of the store's format list packed in one word, and
// an 8-byte payload (the number itself, a shared string's position, a
// packed date, where a text or formula lies in the store, or a shared
// formula's number and where its cell's value lies). A NumberRun
// stands for the numbers of a row's neighbouring cells of one format,
// from its column on: its payload says where their words lie in the store.
struct CompactCell {
  enum class Kind : std::uint8_t {
    Empty,
    SharedText,
    Text,
    Integer,
    Decimal,
    Boolean,
    Date,
    Time,
    DateTime,
    Error,
    Other,
    NumberRun,
    SharedFormula
  };

  static constexpr int kRowBits = 20, kColumnBits = 14, kKindBits = 4, kSlotBits = 26;

  CompactCell(int row, int column, std::uint32_t formatSlot)
      : m_place(static_cast<std::uint64_t>(row) | static_cast<std::uint64_t>(column) << kRowBits |
                static_cast<std::uint64_t>(formatSlot) << (kRowBits + kColumnBits + kKindBits)) {}

  // Row first, then column.
  bool isBefore(int otherRow, int otherColumn) const {
    return row() < otherRow || (row() == otherRow && column() < otherColumn);
  }

  int row() const { return static_cast<int>(m_place & ((1u << kRowBits) - 1)); }
  int column() const { return static_cast<int>((m_place >> kRowBits) & ((1u << kColumnBits) - 1)); }
  Kind kind() const { return static_cast<Kind>((m_place >> (kRowBits + kColumnBits)) & ((1u << kKindBits) - 1)); }
  void setKind(Kind kind) {
    m_place &= ~(std::uint64_t{(1u << kKindBits) - 1} << (kRowBits + kColumnBits));
    m_place |= static_cast<std::uint64_t>(kind) << (kRowBits + kColumnBits);
  }
  std::uint32_t formatSlot() const {
    return static_cast<std::uint32_t>(m_place >> (kRowBits + kColumnBits + kKindBits));
  }
  void setFormatSlot(std::uint32_t slot) {
    constexpr int kSlotShift = kRowBits + kColumnBits + kKindBits;
    m_place = (m_place & ((std::uint64_t{1} << kSlotShift) - 1)) | static_cast<std::uint64_t>(slot) << kSlotShift;
  }

  std::uint64_t payload = 0;

 private:
  std::uint64_t m_place;
};
static_assert(sizeof(CompactCell) == 16);

// A NumberRun's payload: where its first word lies (the low 40 bits) and
// how many numbers it holds.
namespace number_runs {
inline constexpr int kRunOffsetBits = 40;
inline std::uint64_t runPayload(std::size_t offset, std::size_t count) {
  return static_cast<std::uint64_t>(offset) | static_cast<std::uint64_t>(count) << kRunOffsetBits;
}
inline std::size_t runOffset(const CompactCell& run) {
  return run.payload & ((std::uint64_t{1} << kRunOffsetBits) - 1);
}
inline std::size_t runCount(const CompactCell& run) { return run.payload >> kRunOffsetBits; }
}  // namespace number_runs

// What clearing does to one cell.
enum class CellClearing { Keep, EmptyContent, Remove };

// The cells of one sheet as the readers store them: in row and column
// order, appended one after another. SheetCell objects are made from it on
// access. Texts of inline strings and errors share one buffer; formulas and
// the rare values that do not pack are kept in lists of their own. A
// number that follows a number of the same format in the next column goes
// into a run, 4 bytes a number where a short decimal gives it back.
class CompactCellStore {
 public:
  CompactCellStore() = default;
  CompactCellStore(const CompactCellStore& other);
  CompactCellStore(CompactCellStore&&) noexcept = default;
  CompactCellStore& operator=(CompactCellStore&&) noexcept = default;
  // Stores the cell when it comes after the last one stored (a later row,
  // or the same row and a later column) and lies within the sheet's limits;
  // false, storing nothing, otherwise.
  bool append(int row, int column, const std::optional<CellContent>& content,
              const std::shared_ptr<const CellFormat>& format);
  [[gnu::always_inline]] bool appendSharedText(int row, int column, std::uint32_t position,
                                               const std::shared_ptr<const CellFormat>& format) {
    CompactCell* cell = place(row, column, format);
    if (!cell) return false;
    cell->setKind(CompactCell::Kind::SharedText);
    cell->payload = position;
    return true;
  }
  // Stores a FormulaContent whose formula is the shared formula's text at
  // the cell (SharedTextSource::fillFormula, asked when the cell is read)
  // and whose value is the value given: the formula is kept once for every
  // cell that shares it, the value in the text buffer. False, storing
  // nothing, as append, and when the text buffer is full.
  bool appendSharedFormula(int row, int column, std::uint32_t formula, const std::optional<std::string>& value,
                           const std::shared_ptr<const CellFormat>& format);
  // append for an IntegerContent or DecimalContent (std::bad_variant_access
  // for any other), without an optional content on the way. Inline, as
  // most numbers of a sheet join the run before them.
  [[gnu::always_inline]] bool appendNumber(int row, int column, const CellContent& number,
                                           const std::shared_ptr<const CellFormat>& format) {
    const auto* integer = std::get_if<IntegerContent>(&number);
    std::uint64_t bits = integer ? std::bit_cast<std::uint64_t>(integer->value)
                                 : std::bit_cast<std::uint64_t>(std::get<DecimalContent>(number).value);
    return joinOpenRun(row, column, integer != nullptr, bits, format) ||
           appendNumberCell(row, column, integer ? CompactCell::Kind::Integer : CompactCell::Kind::Decimal, bits,
                            format);
  }

  // The stored cell at the position, or nullptr; a number in a run is
  // first taken out of it into a cell of its own.
  CompactCell* find(int row, int column);
  // Sets a stored cell's content and format, as append would have stored
  // them; false, changing nothing, when the format cannot be kept so.
  bool replace(CompactCell& cell, const std::optional<CellContent>& content,
               const std::shared_ptr<const CellFormat>& format);
  const std::shared_ptr<const CellFormat>& formatOf(const CompactCell& cell) const {
    std::uint32_t slot = cell.formatSlot();
    return slot == 0 ? kNoFormat : slot == 1 ? m_firstFormat : m_formats[slot - 2];
  }
  bool setFormat(CompactCell& cell, const std::shared_ptr<const CellFormat>& format);
  // One pass over the cells: each is kept, emptied of its content (keeping
  // its format) or removed, as decide says for its row, column and whether
  // it has a format.
  // A template, as a sheet asks it of every cell: decide is called inline.
  template <typename Decide>
  void clearCellsWhere(Decide&& decide);

  bool empty() const { return m_size == 0; }
  std::size_t size() const { return m_size; }
  int lastRow() const { return m_lastRow; }
  // One past the highest column stored; 0 when empty.
  int columnCount() const { return m_columnCount; }
  void clear();

  // Calls visit for every cell in order, with a SheetCell made for it.
  void forEach(const SharedTextSource* texts, const std::function<void(SheetCell&&)>& visit) const;
  // The same, with one SheetCell refilled for each cell: a format is
  // copied only where it changes, and a number goes into the content
  // already of its kind.
  void visitCells(const SharedTextSource* texts, const std::function<void(const SheetCell&)>& visit) const;
  // Each row that holds cells, in order, with how many it holds.
  std::vector<std::pair<int, std::size_t>> rowSizes() const;

 private:
  // The number joins the run that is the last cell stored, when it lies in
  // the next column and has the run's format; false, storing nothing,
  // otherwise.
  [[gnu::always_inline]] bool joinOpenRun(int row, int column, bool integer, std::uint64_t bits,
                                          const std::shared_ptr<const CellFormat>& format) {
    using namespace number_runs;
    if (row != m_lastRow || column != m_lastColumn + 1 || column >= 1 << CompactCell::kColumnBits || !m_extras)
      return false;
    CompactCell& last = m_blocks.back().back();
    BlockList<std::uint32_t>& words = m_extras->numberWords;
    if (last.kind() != CompactCell::Kind::NumberRun || runOffset(last) + runCount(last) != words.size() ||
        last.formatSlot() != slotOf(format) || m_extras->wideNumbers.size() + 2 > kMaxWideNumberIndex)
      return false;
    words.push_back(numberWord(integer, bits));
    last.payload += std::uint64_t{1} << kRunOffsetBits;
    ++m_size;
    m_lastColumn = column;
    m_columnCount = std::max(m_columnCount, column + 1);
    return true;
  }
  bool appendNumberCell(int row, int column, CompactCell::Kind kind, std::uint64_t bits,
                        const std::shared_ptr<const CellFormat>& format);
  // The new last cell, or nullptr past the limits, out of order, or past
  // the format slots; inline, as every cell that is no run member asks it.
  [[gnu::always_inline]] CompactCell* place(int row, int column, const std::shared_ptr<const CellFormat>& format) {
    if (static_cast<unsigned>(row) >= 1u << CompactCell::kRowBits ||
        static_cast<unsigned>(column) >= 1u << CompactCell::kColumnBits)
      return nullptr;
    if (row < m_lastRow || (row == m_lastRow && column <= m_lastColumn)) return nullptr;
    std::uint32_t slot = slotOf(format);
    if (slot >= 1u << CompactCell::kSlotBits) return nullptr;
    if (m_blocks.empty() || m_blocks.back().size() == m_blocks.back().capacity()) [[unlikely]]
      addBlock();
    CompactCell& cell = m_blocks.back().push_back(CompactCell(row, column, slot));
    ++m_size;
    m_lastRow = row;
    m_lastColumn = column;
    m_columnCount = std::max(m_columnCount, column + 1);
    return &cell;
  }
  void addBlock();
  bool extendRun(int row, int column, CompactCell::Kind kind, std::uint64_t bits,
                 const std::shared_ptr<const CellFormat>& format);
  [[gnu::always_inline]] std::uint32_t numberWord(bool integer, std::uint64_t bits) {
    std::optional<std::uint32_t> word = packNumberWord(integer, bits, m_extras->decimalScale);
    return word ? *word : keepWideNumber(integer, bits);
  }
  std::uint32_t keepWideNumber(bool integer, std::uint64_t bits);
  // The 8 bytes of a run member's number.
  [[gnu::always_inline]] std::uint64_t numberBits(std::uint32_t word) const {
    return isWideNumberWord(word) ? m_extras->wideNumbers[wideNumberIndex(word)] : unpackNumberWord(word);
  }
  CompactCell numberCell(const CompactCell& run, std::size_t member) const;
  CompactCell numberCell(const CompactCell& run, std::size_t member, std::uint32_t word) const;
  using CellBlock = TrivialVector<CompactCell>;
  CompactCell& takeOutOfRun(CellBlock& cells, std::size_t at, std::size_t member);
  template <typename Decide>
  void clearRun(const CompactCell& run, Decide& decide, CellBlock& kept);
  // The members [from, from + count) of a run, as a run of their own.
  static CompactCell runPiece(const CompactCell& run, std::size_t from, std::size_t count) {
    using namespace number_runs;
    CompactCell piece(run.row(), run.column() + static_cast<int>(from), run.formatSlot());
    piece.setKind(CompactCell::Kind::NumberRun);
    piece.payload = runPayload(runOffset(run) + from, count);
    return piece;
  }
  // The counts and the last cell after clearing, and no empty block.
  void finishClearing();
  void encode(CompactCell& cell, const std::optional<CellContent>& content);
  // Inline for the common case, the format of the cell before.
  [[gnu::always_inline]] std::uint32_t slotOf(const std::shared_ptr<const CellFormat>& format) {
    if (!format) return 0;
    return format.get() == m_lastFormat ? m_lastSlot : otherSlotOf(format);
  }
  std::uint32_t otherSlotOf(const std::shared_ptr<const CellFormat>& format);
  std::uint32_t addFormat(const std::shared_ptr<const CellFormat>& format);
  std::uint32_t formatCount() const;
  std::uint64_t keepText(const std::string& text);
  std::string_view textOf(std::uint64_t payload) const;
  std::optional<CellContent> contentOf(const CompactCell& cell, const SharedTextSource* texts) const;
  void fillFormula(FormulaContent& formula, const CompactCell& cell, const SharedTextSource* texts) const;
  void fillContent(std::optional<CellContent>& content, const CompactCell& cell, const SharedTextSource* texts) const;
  template <typename Visit>
  void fillEach(const SharedTextSource* texts, Visit visit) const;

  static inline const std::shared_ptr<const CellFormat> kNoFormat;
  // No text's place: its offset and length would pass the buffer's 32 bits.
  static constexpr std::uint64_t kNoFormulaValue = ~std::uint64_t{0};

  // Fixed-capacity blocks, each twice as large as the one before up to a
  // bound: a growing sheet never copies its cells, a small one stays small.
  std::vector<CellBlock> m_blocks;
  std::size_t m_size = 0;
  int m_lastRow = -1;
  int m_columnCount = 0;
  int m_lastColumn = -1;
  std::uint32_t m_lastSlot = 0;
  const CellFormat* m_lastFormat = nullptr;
  // Slot 0 is no format, slot 1 m_firstFormat, slot n m_formats[n - 2]:
  // most sheets have one format, which then costs no allocation.
  std::shared_ptr<const CellFormat> m_firstFormat;
  std::vector<std::shared_ptr<const CellFormat>> m_formats;
  // What many sheets never need, made on first use.
  struct Extras {
    std::string texts;
    std::vector<FormulaContent> formulas;
    std::vector<CellContent> others;
    // Per shared formula cell, where its value's text lies in texts, or
    // kNoFormulaValue.
    BlockList<std::uint64_t> formulaValues;
    // The words of the runs' numbers, and the numbers no word holds.
    BlockList<std::uint32_t> numberWords;
    BlockList<std::uint64_t> wideNumbers;
    // The scale the last decimal packed into a word had.
    std::uint32_t decimalScale = 0;
    // Built once the formats are too many to scan.
    std::unordered_map<const CellFormat*, std::uint32_t> formatSlots;
  };
  Extras& extras();
  std::unique_ptr<Extras> m_extras;
};

// Texts, formulas and numbers of emptied or removed cells stay in their
// buffers until the store is cleared.
template <typename Decide>
void CompactCellStore::clearCellsWhere(Decide&& decide) {
  for (CellBlock& block : m_blocks) {
    // Written anew: a run cleared in part leaves more cells than it was.
    CellBlock out(block.size());
    for (const CompactCell& cell : block) {
      if (cell.kind() == CompactCell::Kind::NumberRun) {
        clearRun(cell, decide, out);
        continue;
      }
      CellClearing clearing = decide(cell.row(), cell.column(), cell.formatSlot() != 0);
      if (clearing == CellClearing::Remove) continue;
      CompactCell& copy = out.push_back(cell);
      if (clearing == CellClearing::EmptyContent) {
        copy.setKind(CompactCell::Kind::Empty);
        copy.payload = 0;
      }
    }
    block = std::move(out);
  }
  finishClearing();
}

template <typename Decide>
void CompactCellStore::clearRun(const CompactCell& run, Decide& decide, CellBlock& kept) {
  using namespace number_runs;
  const std::size_t count = runCount(run);
  const int row = run.row(), column = run.column();
  const bool hasFormat = run.formatSlot() != 0;
  std::size_t keptFrom = 0;
  auto keepUpTo = [&](std::size_t end) {
    if (end > keptFrom) kept.push_back(runPiece(run, keptFrom, end - keptFrom));
  };
  for (std::size_t member = 0; member < count; ++member) {
    CellClearing clearing = decide(row, column + static_cast<int>(member), hasFormat);
    // Only an emptied member's word changes: the others are not looked at.
    if (clearing == CellClearing::EmptyContent) m_extras->numberWords[runOffset(run) + member] = kEmptyNumberWord;
    if (clearing == CellClearing::Remove) {
      keepUpTo(member);
      keptFrom = member + 1;
    }
  }
  keepUpTo(count);
}

}  // namespace qv::spreadsheet
