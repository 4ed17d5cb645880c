/*
 * Holds a sheet's cells as small entries in blocks sorted by row and column, each with a position,
 * a format slot, a kind and a 64-bit payload. A value that fits is packed into the payload;
 * otherwise the payload locates it in the lists and text buffer of the extras. Neighbouring
 * numbers of one row and format share a single run entry over 32-bit words. Lookups for editing
 * split such runs, and visits expand them, decoding each cell into one reused SheetCell.
 */
#include "spreadsheet/model/compact_cells.h"

#include "spreadsheet/model/number_words.h"
#include "spreadsheet/model/worksheet.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace qv::spreadsheet {

namespace {

using Kind = CompactCell::Kind;
using namespace number_runs;

// Block capacities double from 4 entries up to the bound of 131072, so a small sheet stays small.
constexpr std::size_t kFirstCellBlock = 4;
// Up to this many formats a sheet's format slots are found by a scan.
constexpr std::size_t kScannedFormats = 16;
constexpr std::size_t kLargestCellBlock = 128 * 1024;

// Packs the fields low to high, each in its width of bits; none when a
// field does not fit (the value then goes to the list of others).
class BitPacker {
 public:
  // Stores the distance from low, so negative values can be packed too. With low -32768 and 16
  // bits, the year 2024 is kept as 34792. The subtraction is done in 64 bits because it could
  // overflow an int.
  void add(int value, int low, int bits) {
    std::int64_t offset = std::int64_t{value} - low;
    // One misfit spoils the whole value. Zero is packed in its place so that no stray bits are
    // shifted into other fields, and packed() then returns none.
    if (offset < 0 || offset >= std::int64_t{1} << bits) {
      m_fits = false;
      offset = 0;
    }
    m_packed |= static_cast<std::uint64_t>(offset) << m_used;
    m_used += bits;
  }
  std::optional<std::uint64_t> packed() const { return m_fits ? std::optional(m_packed) : std::nullopt; }

 private:
  std::uint64_t m_packed = 0;
  int m_used = 0;
  bool m_fits = true;
};

// Reads fields back in the order they were added. Each take must repeat the low bound and width of
// the matching add, since nothing in the packed value records them.
class BitUnpacker {
 public:
  explicit BitUnpacker(std::uint64_t packed) : m_packed(packed) {}
  int take(int low, int bits) {
    int value = static_cast<int>((m_packed >> m_used) & ((std::uint64_t{1} << bits) - 1)) + low;
    m_used += bits;
    return value;
  }

 private:
  std::uint64_t m_packed;
  int m_used = 0;
};

// Uses 47 bits: 31 for a year from -2^30 and 8 each for month and day. Any change here must be
// made in unpackDate as well.
std::optional<std::uint64_t> packDate(const DateContent& date) {
  BitPacker packer;
  packer.add(date.year, -(1 << 30), 31);
  packer.add(date.month, 0, 8);
  packer.add(date.day, 0, 8);
  return packer.packed();
}

DateContent unpackDate(std::uint64_t packed) {
  BitUnpacker fields(packed);
  DateContent date;
  date.year = fields.take(-(1 << 30), 31);
  date.month = fields.take(0, 8);
  date.day = fields.take(0, 8);
  return date;
}

// The widths add up to exactly 64 bits, so no field can grow without another shrinking. Hours get
// 24 bits, which leaves room for values far beyond one day.
std::optional<std::uint64_t> packTime(const TimeContent& time) {
  BitPacker packer;
  packer.add(time.hour, 0, 24);
  packer.add(time.minute, 0, 8);
  packer.add(time.second, 0, 8);
  packer.add(time.millisecond, 0, 12);
  packer.add(time.microsecond, 0, 12);
  return packer.packed();
}

TimeContent unpackTime(std::uint64_t packed) {
  BitUnpacker fields(packed);
  TimeContent time;
  time.hour = fields.take(0, 24);
  time.minute = fields.take(0, 8);
  time.second = fields.take(0, 8);
  time.millisecond = fields.take(0, 12);
  time.microsecond = fields.take(0, 12);
  return time;
}

// Eight fields share 62 bits, so each is tight: years run from -32768 to 32767 and milliseconds
// and microseconds up to 1023. A value outside these ranges is not packed, and encode keeps it
// whole in the list of others.
std::optional<std::uint64_t> packDateTime(const DateTimeContent& value) {
  BitPacker packer;
  packer.add(value.year, -(1 << 15), 16);
  packer.add(value.month, 0, 4);
  packer.add(value.day, 0, 5);
  packer.add(value.hour, 0, 5);
  packer.add(value.minute, 0, 6);
  packer.add(value.second, 0, 6);
  packer.add(value.millisecond, 0, 10);
  packer.add(value.microsecond, 0, 10);
  return packer.packed();
}

DateTimeContent unpackDateTime(std::uint64_t packed) {
  BitUnpacker fields(packed);
  DateTimeContent value;
  value.year = fields.take(-(1 << 15), 16);
  value.month = fields.take(0, 4);
  value.day = fields.take(0, 5);
  value.hour = fields.take(0, 5);
  value.minute = fields.take(0, 6);
  value.second = fields.take(0, 6);
  value.millisecond = fields.take(0, 10);
  value.microsecond = fields.take(0, 10);
  return value;
}

// Copies the bytes rather than converting the value, so -0.0 and the payload of a NaN survive the
// round trip through numberOf.
template <typename Number>
std::uint64_t bitsOf(Number number) {
  static_assert(sizeof(Number) == sizeof(std::uint64_t));
  std::uint64_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  return bits;
}

template <typename Number>
Number numberOf(std::uint64_t bits) {
  Number number;
  std::memcpy(&number, &bits, sizeof number);
  return number;
}

// The cells a stored cell stands for, and the last column among them.
std::size_t cellsIn(const CompactCell& cell) { return cell.kind() == Kind::NumberRun ? runCount(cell) : 1; }
// A run of 4 that begins in column 3 ends in column 6; a cell of its own ends where it begins.
int lastColumnOf(const CompactCell& cell) { return cell.column() + static_cast<int>(cellsIn(cell)) - 1; }

// The content's value of the kind, made anew when it holds another kind.
template <typename Value>
Value& holding(std::optional<CellContent>& content) {
  // Keeping a value of the right kind lets its strings reuse their storage from one visited cell
  // to the next. The caller must overwrite every field, as old contents remain.
  if (!content || !std::holds_alternative<Value>(*content)) content.emplace(std::in_place_type<Value>);
  return *std::get_if<Value>(&*content);
}

// A run member's content of its kind from the number's 8 bytes.
void fillNumber(std::optional<CellContent>& content, bool integer, std::uint64_t bits) {
  if (integer)
    holding<IntegerContent>(content).value = numberOf<std::int64_t>(bits);
  else
    holding<DecimalContent>(content).value = numberOf<double>(bits);
}

// The text buffer keeps bytes alone, so a text with runs or a style has to be stored whole among
// the others.
bool isPlainText(const StyledText& text) { return text.text && !text.runs && !text.style; }

// The text of a plain text or an error content.
const std::string& textIn(const CellContent& content) {
  // The dereference relies on isPlainText having held. Content that is neither text nor error
  // makes std::get below throw.
  if (auto* text = std::get_if<TextContent>(&content)) return *text->value.text;
  return std::get<ErrorContent>(content).error;
}

}  // namespace

// The default for a source that supplies texts alone. A source read together with shared formula
// cells must override it.
void SharedTextSource::fillFormula(std::uint32_t, int, int, std::string&) const {
  throw std::logic_error("A shared formula cell without a source of shared formulas");
}

// The extras are owned through a unique_ptr and so are copied deeply. The raw format pointers, in
// the last-format cache and in the slot map, stay valid in the copy because it shares ownership of
// the same formats.
CompactCellStore::CompactCellStore(const CompactCellStore& other)
    : m_blocks(other.m_blocks),
      m_size(other.m_size),
      m_lastRow(other.m_lastRow),
      m_columnCount(other.m_columnCount),
      m_lastColumn(other.m_lastColumn),
      m_lastSlot(other.m_lastSlot),
      m_lastFormat(other.m_lastFormat),
      m_firstFormat(other.m_firstFormat),
      m_formats(other.m_formats),
      m_extras(other.m_extras ? std::make_unique<Extras>(*other.m_extras) : nullptr) {}

// Created on first need. Readers use m_extras directly, relying on the cell kinds that refer to it
// having been stored after this call.
CompactCellStore::Extras& CompactCellStore::extras() {
  if (!m_extras) m_extras = std::make_unique<Extras>();
  return *m_extras;
}

bool CompactCellStore::append(int row, int column, const std::optional<CellContent>& content,
                              const std::shared_ptr<const CellFormat>& format) {
  // Numbers take their own path because they may join the run before them instead of needing an
  // entry.
  if (content && (std::holds_alternative<IntegerContent>(*content) || std::holds_alternative<DecimalContent>(*content)))
    return appendNumber(row, column, *content, format);
  CompactCell* cell = place(row, column, format);
  if (!cell) return false;
  encode(*cell, content);
  return true;
}

bool CompactCellStore::appendSharedFormula(int row, int column, std::uint32_t formula,
                                           const std::optional<std::string>& value,
                                           const std::shared_ptr<const CellFormat>& format) {
  // Offsets and lengths into the text buffer are kept in 32 bits each, and
  // so is the cell's place in the list of values.
  const std::size_t held = m_extras ? m_extras->texts.size() : 0;
  // Both limits are checked before place, so a refusal on their account adds no cell. The count
  // also becomes the index of the value pushed below.
  const std::size_t values = m_extras ? m_extras->formulaValues.size() : 0;
  if ((value && held + value->size() > std::numeric_limits<std::uint32_t>::max()) ||
      values >= std::numeric_limits<std::uint32_t>::max())
    return false;
  CompactCell* cell = place(row, column, format);
  if (!cell) return false;
  Extras& store = extras();
  cell->setKind(Kind::SharedFormula);
  // The formula's number goes in the high half and the index of its value in the low half: formula
  // 3 with value 5 gives 0x300000005.
  cell->payload = std::uint64_t{formula} << 32 | values;
  // An entry is pushed even without a value, so that the index in the payload is valid. The marker
  // keeps a missing value apart from an empty text.
  store.formulaValues.push_back(value ? keepText(*value) : kNoFormulaValue);
  return true;
}

// Works in two steps: the first picks a kind and packs what it can, the second stores the payload.
// A date or time whose fields did not pack leaves packed empty and ends among the others.
// Re-encoding a cell leaves its former text or list entry behind, since the buffers are only
// appended to.
void CompactCellStore::encode(CompactCell& cell, const std::optional<CellContent>& content) {
  std::optional<std::uint64_t> packed;
  Kind kind = Kind::Other;
  if (!content) {
    kind = Kind::Empty;
    packed = 0;
  } else if (auto* text = std::get_if<TextContent>(&*content); text && isPlainText(text->value)) {
    kind = Kind::Text;
  } else if (auto* integer = std::get_if<IntegerContent>(&*content)) {
    kind = Kind::Integer;
    packed = bitsOf(integer->value);
  } else if (auto* decimal = std::get_if<DecimalContent>(&*content)) {
    kind = Kind::Decimal;
    packed = bitsOf(decimal->value);
  } else if (auto* boolean = std::get_if<BooleanContent>(&*content)) {
    kind = Kind::Boolean;
    packed = boolean->value ? 1 : 0;
  } else if (auto* date = std::get_if<DateContent>(&*content)) {
    kind = Kind::Date;
    packed = packDate(*date);
  } else if (auto* time = std::get_if<TimeContent>(&*content)) {
    kind = Kind::Time;
    packed = packTime(*time);
  } else if (auto* dateTime = std::get_if<DateTimeContent>(&*content)) {
    kind = Kind::DateTime;
    packed = packDateTime(*dateTime);
  } else if (std::holds_alternative<ErrorContent>(*content)) {
    kind = Kind::Error;
  }
  // Offsets and lengths into the text buffer are kept in 32 bits each.
  if (kind == Kind::Text || kind == Kind::Error) {
    const std::string& text = textIn(*content);
    std::size_t held = m_extras ? m_extras->texts.size() : 0;
    // A text that would push the buffer past 32-bit offsets is kept whole among the others
    // instead.
    if (held + text.size() > std::numeric_limits<std::uint32_t>::max()) kind = Kind::Other;
  }

  if (kind == Kind::Text || kind == Kind::Error) {
    cell.payload = keepText(textIn(*content));
  } else if (packed) {
    cell.payload = *packed;
  } else if (auto* formula = std::get_if<FormulaContent>(&*content)) {
    kind = Kind::Other;
    std::vector<FormulaContent>& formulas = extras().formulas;
    // The top bit tells the formula list from the list of others, which both use the kind Other.
    // The third formula gets 0x8000000000000002.
    cell.payload = (std::uint64_t{1} << 63) | formulas.size();
    formulas.push_back(*formula);
  } else {
    kind = Kind::Other;
    std::vector<CellContent>& others = extras().others;
    cell.payload = others.size();
    others.push_back(*content);
  }
  // Set last, because the steps above may have changed the kind to Other.
  cell.setKind(kind);
}

// Returns the entry for one position, or nullptr. A number inside a run is first split off into
// its own entry, so a lookup can change the layout and shift later entries of the block; a pointer
// from an earlier find should not be kept across it.
CompactCell* CompactCellStore::find(int row, int column) {
  // The last block whose first cell is not after the position.
  auto block = std::upper_bound(m_blocks.begin(), m_blocks.end(), std::pair(row, column),
                                [](std::pair<int, int> at, const CellBlock& cells) {
                                  return !cells.front().isBefore(at.first, at.second) &&
                                         !(cells.front().row() == at.first && cells.front().column() == at.second);
                                });
  if (block == m_blocks.begin()) return nullptr;
  CellBlock& cells = *std::prev(block);
  auto cell = std::lower_bound(
      cells.begin(), cells.end(), std::pair(row, column),
      [](const CompactCell& item, std::pair<int, int> at) { return item.isBefore(at.first, at.second); });
  if (cell != cells.end() && cell->row() == row && cell->column() == column) {
    if (cell->kind() != Kind::NumberRun) return &*cell;
    return &takeOutOfRun(cells, static_cast<std::size_t>(cell - cells.begin()), 0);
  }
  // A run begins before the position it may hold.
  if (cell == cells.begin()) return nullptr;
  auto run = std::prev(cell);
  // For a run over columns 2 to 5 and column 4 wanted, the search stops after the run, the entry
  // before it is the run, and the member is 4 - 2 = 2.
  if (run->kind() != Kind::NumberRun || run->row() != row || lastColumnOf(*run) < column) return nullptr;
  return &takeOutOfRun(cells, static_cast<std::size_t>(run - cells.begin()),
                       static_cast<std::size_t>(column - run->column()));
}

// The member is made a cell of its own, as append would have stored it;
// the members before and after it stay runs over their words.
CompactCell& CompactCellStore::takeOutOfRun(CellBlock& cells, std::size_t at, std::size_t member) {
  // Taken as a copy, since its place is overwritten below while the pieces are still being used.
  CompactCell run = cells[at];
  std::size_t count = runCount(run);
  std::vector<CompactCell> pieces;
  // Member 2 of a run of 5 gives three pieces: a run of 2, the single number and a run of 2. The
  // first or last member gives no piece on its outer side.
  if (member > 0) pieces.push_back(runPiece(run, 0, member));
  pieces.push_back(numberCell(run, member));
  if (member + 1 < count) pieces.push_back(runPiece(run, member + 1, count - member - 1));
  cells[at] = pieces.front();
  // The first piece has taken the run's place and the rest follow it, which keeps the block
  // sorted. The sheet holds as many cells as before, so m_size does not change.
  cells.insert(at + 1, pieces.data() + 1, pieces.data() + pieces.size());
  return cells[at + (member > 0 ? 1 : 0)];
}

// A run's words are contiguous, so the member's word lies at the run's offset plus the member's
// index.
CompactCell CompactCellStore::numberCell(const CompactCell& run, std::size_t member) const {
  return numberCell(run, member, m_extras->numberWords[runOffset(run) + member]);
}

CompactCell CompactCellStore::numberCell(const CompactCell& run, std::size_t member, std::uint32_t word) const {
  CompactCell cell(run.row(), run.column() + static_cast<int>(member), run.formatSlot());
  // An emptied member comes back with its position and format but without a number.
  if (word == kEmptyNumberWord) return cell;
  cell.setKind(isIntegerNumberWord(word) ? Kind::Integer : Kind::Decimal);
  cell.payload = numberBits(word);
  return cell;
}

// An emptied member keeps its place in the run (its word marks it empty);
// the kept members around removed ones stay runs over their words.
bool CompactCellStore::replace(CompactCell& cell, const std::optional<CellContent>& content,
                               const std::shared_ptr<const CellFormat>& format) {
  // The format goes first, so that a refusal leaves the cell's content as it was.
  if (!setFormat(cell, format)) return false;
  encode(cell, content);
  return true;
}

bool CompactCellStore::setFormat(CompactCell& cell, const std::shared_ptr<const CellFormat>& format) {
  std::uint32_t slot = slotOf(format);
  // The slot has to fit the bit field of the entry; one that does not is refused before the cell
  // is changed.
  if (slot >= 1u << CompactCell::kSlotBits) return false;
  cell.setFormatSlot(slot);
  return true;
}

// To be called once cells have been removed from the blocks. Empty blocks must go, because
// searches and appends read the first or last entry of a block without checking. The totals are
// then counted afresh, since they may have shrunk.
void CompactCellStore::finishClearing() {
  std::erase_if(m_blocks, [](const CellBlock& block) { return block.empty(); });
  std::size_t kept = 0;
  int columnCount = 0;
  for (const CellBlock& block : m_blocks) {
    for (const CompactCell& cell : block) {
      kept += cellsIn(cell);
      columnCount = std::max(columnCount, lastColumnOf(cell) + 1);
    }
  }
  m_size = kept;
  // The blocks are in order, so the very last entry gives the last position; -1 stands for no
  // cells at all.
  m_lastRow = m_blocks.empty() ? -1 : m_blocks.back().back().row();
  m_lastColumn = m_blocks.empty() ? -1 : lastColumnOf(m_blocks.back().back());
  m_columnCount = columnCount;
}

bool CompactCellStore::appendNumberCell(int row, int column, Kind kind, std::uint64_t bits,
                                        const std::shared_ptr<const CellFormat>& format) {
  // A number that cannot join gets a full entry. It turns into a run only when a fitting neighbour
  // is appended after it.
  if (extendRun(row, column, kind, bits, format)) return true;
  CompactCell* cell = place(row, column, format);
  if (!cell) return false;
  cell->setKind(kind);
  cell->payload = bits;
  return true;
}

void CompactCellStore::addBlock() {
  std::size_t capacity =
      m_blocks.empty() ? kFirstCellBlock : std::min(2 * m_blocks.back().capacity(), kLargestCellBlock);
  m_blocks.emplace_back(capacity);
}

// The number joins the last cell when that is a number, or a run of them,
// of the same format that ends in the column before.
bool CompactCellStore::extendRun(int row, int column, Kind kind, std::uint64_t bits,
                                 const std::shared_ptr<const CellFormat>& format) {
  if (m_blocks.empty() || row != m_lastRow || column != m_lastColumn + 1 || column >= 1 << CompactCell::kColumnBits)
    return false;
  CompactCell& last = m_blocks.back().back();
  bool isRun = last.kind() == Kind::NumberRun;
  if (!isRun && last.kind() != Kind::Integer && last.kind() != Kind::Decimal) return false;
  // One entry has one format slot, so a run cannot span two formats.
  if (slotOf(format) != last.formatSlot()) return false;
  Extras& store = extras();
  // A run's words lie one after another: one cut short by clearing ends
  // before the last word and takes no more.
  if (isRun && runOffset(last) + runCount(last) != store.numberWords.size()) return false;
  // Up to two numbers may have to be kept whole below, the one already stored and the new one.
  // Room for both is checked before anything is changed.
  if (store.wideNumbers.size() + 2 > kMaxWideNumberIndex) return false;
  // The second neighbour turns a single number into a run of one, and the new number is then added
  // as to any run. With 7 in column 3 and 8 appended in column 4, one entry is left, over two
  // words.
  if (!isRun) {
    std::size_t offset = store.numberWords.size();
    // The number is read from the payload here, before the payload is replaced by the run's offset
    // and length.
    store.numberWords.push_back(numberWord(last.kind() == Kind::Integer, last.payload));
    last.setKind(Kind::NumberRun);
    last.payload = runPayload(offset, 1);
  }
  store.numberWords.push_back(numberWord(kind == Kind::Integer, bits));
  last.payload = runPayload(runOffset(last), runCount(last) + 1);
  // Counts cells of the sheet, not entries, so it grows although no entry was added.
  ++m_size;
  m_lastColumn = column;
  m_columnCount = std::max(m_columnCount, column + 1);
  return true;
}

// Expects the extras to exist already. The 8 bytes are kept whole and the returned word carries
// their index in the list.
std::uint32_t CompactCellStore::keepWideNumber(bool integer, std::uint64_t bits) {
  BlockList<std::uint64_t>& wide = m_extras->wideNumbers;
  wide.push_back(bits);
  return wideNumberWord(integer, static_cast<std::uint32_t>(wide.size() - 1));
}

// Finds or assigns a format's slot by pointer. Slot 1 is m_firstFormat and slot n from 2 on is
// m_formats[n - 2]. Each path also records the answer in m_lastSlot, to match m_lastFormat set
// just below.
std::uint32_t CompactCellStore::otherSlotOf(const std::shared_ptr<const CellFormat>& format) {
  m_lastFormat = format.get();
  // A sheet of few formats finds them by a scan, without a map.
  if (!m_extras || m_extras->formatSlots.empty()) {
    if (format == m_firstFormat) return m_lastSlot = 1;
    auto held = std::find(m_formats.begin(), m_formats.end(), format);
    if (held != m_formats.end()) return m_lastSlot = static_cast<std::uint32_t>(held - m_formats.begin()) + 2;
    if (formatCount() < kScannedFormats) return m_lastSlot = addFormat(format);
    // With 16 formats held and a new one arriving, the map is filled with those held and takes
    // over from the scan.
    auto& slots = extras().formatSlots;
    slots.emplace(m_firstFormat.get(), 1);
    for (std::uint32_t slot = 0; slot < m_formats.size(); ++slot) slots.emplace(m_formats[slot].get(), slot + 2);
  }
  // The slot is worked out before the format is added and must equal the one addFormat gives it.
  // After 16 formats the next gets 17 and lands in m_formats[15]. The raw keys stay valid because
  // the store shares ownership of the formats.
  auto [found, added] = m_extras->formatSlots.try_emplace(format.get(), formatCount() + 1);
  if (added) addFormat(format);
  m_lastSlot = found->second;
  return m_lastSlot;
}

// The slot the format gets, the next after those held.
std::uint32_t CompactCellStore::addFormat(const std::shared_ptr<const CellFormat>& format) {
  // The first format has a member of its own, so a sheet with one format leaves the list empty.
  if (!m_firstFormat)
    m_firstFormat = format;
  else
    m_formats.push_back(format);
  return formatCount();
}

std::uint32_t CompactCellStore::formatCount() const {
  return static_cast<std::uint32_t>(m_formats.size()) + (m_firstFormat ? 1 : 0);
}

// Packs the offset above the length: 3 bytes added after 10 give 10 << 32 | 3. Callers check
// beforehand that both fit in 32 bits.
std::uint64_t CompactCellStore::keepText(const std::string& text) {
  std::string& texts = extras().texts;
  std::uint64_t offset = texts.size();
  texts.append(text);
  return (offset << 32) | text.size();
}

// The view points into the text buffer and may dangle once more text is kept, so the callers here
// copy it at once.
std::string_view CompactCellStore::textOf(std::uint64_t payload) const {
  return std::string_view(m_extras->texts).substr(payload >> 32, payload & 0xFFFFFFFFu);
}

void CompactCellStore::clear() { *this = CompactCellStore(); }

// Rebuilds a content from one entry. The shared kinds dereference texts, which must then not be
// null. A run has no single content and gives none, so its members have to be expanded first.
std::optional<CellContent> CompactCellStore::contentOf(const CompactCell& cell, const SharedTextSource* texts) const {
  switch (cell.kind()) {
    case Kind::Empty: return std::nullopt;
    case Kind::SharedText: return TextContent{texts->textAt(static_cast<std::uint32_t>(cell.payload))};
    case Kind::Text: return TextContent{StyledText(std::string(textOf(cell.payload)))};
    case Kind::Integer: return IntegerContent{numberOf<std::int64_t>(cell.payload)};
    case Kind::Decimal: return DecimalContent{numberOf<double>(cell.payload)};
    case Kind::Boolean: return BooleanContent{cell.payload != 0};
    case Kind::Date: return unpackDate(cell.payload);
    case Kind::Time: return unpackTime(cell.payload);
    case Kind::DateTime: return unpackDateTime(cell.payload);
    case Kind::Error: return ErrorContent{std::string(textOf(cell.payload))};
    case Kind::Other:
      // The top bit marks a formula and is masked off to get its index.
      if (cell.payload >> 63) return m_extras->formulas[cell.payload & ~(std::uint64_t{1} << 63)];
      return m_extras->others[cell.payload];
    case Kind::SharedFormula: {
      FormulaContent formula;
      fillFormula(formula, cell, texts);
      return formula;
    }
    case Kind::NumberRun: break;
  }
  return std::nullopt;
}

void CompactCellStore::fillFormula(FormulaContent& formula, const CompactCell& cell,
                                   const SharedTextSource* texts) const {
  // The source writes the formula for this cell's own position, so cells sharing one formula
  // number can differ in text.
  texts->fillFormula(static_cast<std::uint32_t>(cell.payload >> 32), cell.row(), cell.column(), formula.formula);
  const std::uint64_t value = m_extras->formulaValues[cell.payload & 0xFFFFFFFFu];
  if (value == kNoFormulaValue)
    formula.value.reset();
  else if (formula.value)
    formula.value->assign(textOf(value));
  else
    formula.value.emplace(textOf(value));
}

// Fills the content as contentOf makes it, keeping what it holds where
// the kind is the same.
void CompactCellStore::fillContent(std::optional<CellContent>& content, const CompactCell& cell,
                                   const SharedTextSource* texts) const {
  switch (cell.kind()) {
    case Kind::Empty: content.reset(); return;
    case Kind::SharedText:
      texts->fillText(static_cast<std::uint32_t>(cell.payload), holding<TextContent>(content).value);
      return;
    case Kind::Integer:
    case Kind::Decimal: fillNumber(content, cell.kind() == Kind::Integer, cell.payload); return;
    case Kind::SharedFormula: fillFormula(holding<FormulaContent>(content), cell, texts); return;
    // The remaining kinds are built anew, which replaces whatever the content held.
    default: content = contentOf(cell, texts);
  }
}

// Calls visit with one SheetCell filled for each cell in turn. The format
// is assigned only where its slot changes, or where visit moved it away
// (which leaves it empty: only slot 0 holds no format).
template <typename Visit>
void CompactCellStore::fillEach(const SharedTextSource* texts, Visit visit) const {
  // One cell is refilled for the whole pass; row, column, format and content are each brought up
  // to date before visit is called.
  SheetCell made;
  std::uint32_t madeSlot = 0;
  auto fillFormat = [&](const CompactCell& cell) {
    if (cell.formatSlot() == madeSlot && (madeSlot == 0 || made.format)) return;
    madeSlot = cell.formatSlot();
    made.format = formatOf(cell);
  };
  for (const CellBlock& block : m_blocks) {
    for (const CompactCell& cell : block) {
      fillFormat(cell);
      made.row = cell.row();
      if (cell.kind() != Kind::NumberRun) {
        made.column = cell.column();
        fillContent(made.content, cell, texts);
        visit(made);
        continue;
      }
      int column = cell.column();
      m_extras->numberWords.visitRange(runOffset(cell), runCount(cell), [&](std::uint32_t word) {
        // Repeated for each member although the slot is the same throughout the run, because visit
        // may have moved the format out of the previous one.
        fillFormat(cell);
        made.column = column++;
        if (word == kEmptyNumberWord)
          made.content.reset();
        else
          fillNumber(made.content, isIntegerNumberWord(word), numberBits(word));
        visit(made);
      });
    }
  }
}

void CompactCellStore::forEach(const SharedTextSource* texts, const std::function<void(SheetCell&&)>& visit) const {
  // The visitor may take the cell's strings and format. What is left behind is a valid moved-from
  // cell, and the next fill overwrites it.
  fillEach(texts, [&](SheetCell& cell) { visit(std::move(cell)); });
}

void CompactCellStore::visitCells(const SharedTextSource* texts,
                                  const std::function<void(const SheetCell&)>& visit) const {
  // The reference is good only during the call, since the next cell is written into the same
  // object.
  fillEach(texts, [&](const SheetCell& cell) { visit(cell); });
}

// Pairs each row that has cells with their number; rows without cells have no entry. Entries come
// in row order, so comparing with the last pair is enough. A run of 5 and a text in row 2 give (2,
// 6), and emptied members of a run are counted too.
std::vector<std::pair<int, std::size_t>> CompactCellStore::rowSizes() const {
  std::vector<std::pair<int, std::size_t>> sizes;
  for (const CellBlock& block : m_blocks) {
    for (const CompactCell& cell : block) {
      if (sizes.empty() || sizes.back().first != cell.row()) sizes.emplace_back(cell.row(), 0);
      sizes.back().second += cellsIn(cell);
    }
  }
  return sizes;
}

}  // namespace qv::spreadsheet
