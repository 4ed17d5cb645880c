#include "spreadsheet/xlsx/plain_sheet_markup.h"

#include "spreadsheet/model/digit_words.h"
#include "spreadsheet/xlsx/cell_references.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qv::spreadsheet {

namespace {

// Whether the text holds the literal at the position: one comparison of
// words, the literal at most eight characters.
template <std::size_t N>
bool holdsAt(std::string_view text, std::size_t at, const char (&literal)[N]) {
  static_assert(N - 1 <= sizeof(std::uint64_t));
  if (text.size() - at < N - 1) return false;
  std::uint64_t held = 0, wanted = 0;
  std::memcpy(&held, text.data() + at, N - 1);
  std::memcpy(&wanted, literal, N - 1);
  return held == wanted;
}

// The text from at to end, both within it: without substr's test, which
// the readings have made already.
std::string_view slice(std::string_view text, std::size_t at, std::size_t end) {
  return std::string_view(text.data() + at, end - at);
}

// The characters plain markup stops at: blanks between attributes,
// markup and references that end plain text (and a CR, whose line end the
// events normalise), and quotes that may end a value.
enum : unsigned char { kSpace = 1, kMarkupStop = 2, kQuoteStop = 4 };
constexpr std::array<unsigned char, 256> makePlainStops() {
  std::array<unsigned char, 256> stops{};
  stops[' '] = stops['\t'] = stops['\n'] = kSpace;
  stops['\r'] = kSpace | kMarkupStop;
  stops['<'] = stops['&'] = kMarkupStop;
  stops['"'] = stops['\''] = kQuoteStop;
  return stops;
}
constexpr std::array<unsigned char, 256> kPlainStops = makePlainStops();

bool isPlainMarkupSpace(char c) { return kPlainStops[static_cast<unsigned char>(c)] & kSpace; }

// Where the plain text from at ends: at the first character of the kinds
// given; npos when the text ends first.
std::size_t plainTextEnd(std::string_view text, std::size_t at, unsigned char stopKinds) {
  for (; at < text.size(); ++at)
    if (kPlainStops[static_cast<unsigned char>(text[at])] & stopKinds) return at;
  return std::string_view::npos;
}

// Where the quoted value from at ends (its closing quote); npos when it
// holds markup or a reference or the text ends first.
std::size_t plainValueEnd(std::string_view text, std::size_t at, char quote) {
  for (at = plainTextEnd(text, at, kMarkupStop | kQuoteStop); at != std::string_view::npos;
       at = plainTextEnd(text, at + 1, kMarkupStop | kQuoteStop)) {
    if (text[at] == quote) return at;
    if (kPlainStops[static_cast<unsigned char>(text[at])] & kMarkupStop) return std::string_view::npos;
  }
  return std::string_view::npos;
}

// Where the r value from at ends, as plainValueEnd, with the reference
// read on the way when it is written as producers write it.
std::size_t readReferenceValue(std::string_view text, std::size_t at, char quote, PlainCellMarkup& cell) {
  CellIndex index;
  const std::size_t end = at + readPlainReference(text.substr(at), index);
  if (end == at || end == text.size() || text[end] != quote) return plainValueEnd(text, at, quote);
  cell.reference = index;
  return end;
}

// The same for the s value and a style index of one to eight digits.
std::size_t readStyleValue(std::string_view text, std::size_t at, char quote, PlainCellMarkup& cell) {
  std::uint64_t style;
  const std::size_t end = at + readLeadingDigits(text.data() + at, text.data() + text.size(), 8, style);
  if (end == at || end == text.size() || text[end] != quote) return plainValueEnd(text, at, quote);
  cell.style = static_cast<int>(style);
  return end;
}

// Where the value from at ends when it is a number, read into cell.number
// on the way: whole numbers and decimals of up to eight digits a side
// straight, others through the general plain reading; npos, cell.number
// none, for any other value.
std::size_t readValueNumber(std::string_view text, std::size_t at, PlainCellMarkup& cell) {
  const char* const textEnd = text.data() + text.size();
  std::uint64_t whole;
  const std::size_t wholeDigits = readLeadingDigits(text.data() + at, textEnd, 8, whole);
  std::size_t end = at + wholeDigits;
  if (wholeDigits != 0 && end < text.size()) {
    if (text[end] == '<') {
      cell.number.emplace(PlainDigits::ofWhole(whole, wholeDigits));
      return end;
    }
    if (text[end] == '.') {
      std::uint64_t fraction;
      const std::size_t fractionDigits = readLeadingDigits(text.data() + end + 1, textEnd, 8, fraction);
      end += 1 + fractionDigits;
      if (fractionDigits != 0 && end < text.size() && text[end] == '<') {
        cell.number.emplace(PlainDigits::ofDecimal(whole, wholeDigits, fraction, fractionDigits));
        return end;
      }
    }
  }
  end = at + readLeadingPlainDigits(text.substr(at), cell.number.emplace());
  if (end < text.size() && text[end] == '<') return end;
  cell.number.reset();
  return std::string_view::npos;
}

// The v element's text and the end tags after it, from at.
bool readPlainValue(std::string_view text, std::size_t at, PlainCellMarkup& cell) {
  // Most values are numbers, read on the way; the markup after one ends it.
  const std::size_t numberEnd = readValueNumber(text, at, cell);
  const std::size_t end = numberEnd != std::string_view::npos ? numberEnd : plainTextEnd(text, at, kMarkupStop);
  if (end == std::string_view::npos || !holdsAt(text, end, "</v></c>")) return false;
  cell.value = slice(text, at, end);
  cell.length = end + 8;
  return true;
}

// The end of the start tag at at, ">" or "/>", and the content after it:
// none, or one v element. Sets every field of the content.
bool readPlainCellEnd(std::string_view text, std::size_t at, PlainCellMarkup& cell) {
  cell.selfClosing = text[at] == '/';
  if (cell.selfClosing) {
    if (text[at + 1] != '>') return false;
    cell.value.reset();
    cell.number.reset();
    cell.length = at + 2;
    return true;
  }
  const std::size_t contentAt = at + 1;
  if (holdsAt(text, contentAt, "<v>")) return readPlainValue(text, contentAt + 3, cell);
  cell.value.reset();
  cell.number.reset();
  if (!holdsAt(text, contentAt, "</c>")) return false;
  cell.length = contentAt + 4;
  return true;
}

// A start tag as most producers write it: r, then s and t when there,
// each after one space and in double quotes, r a plain reference and s a
// plain style index. Read straight, without the tests of the general
// reading, and setting every field, so nothing is cleared first; none for
// any other start tag, which that reading then reads.
std::optional<bool> readUsualStartTag(std::string_view text, PlainCellMarkup& cell) {
  if (!holdsAt(text, 2, " r=\"")) return std::nullopt;
  std::size_t at = 6;
  CellIndex index;
  std::size_t end = at + readPlainReference(slice(text, at, text.size()), index);
  if (end == at || end >= text.size() || text[end] != '"') return std::nullopt;
  cell.r = slice(text, at, end);
  cell.reference = index;
  at = end + 1;
  if (holdsAt(text, at, " s=\"")) {
    at += 4;
    std::uint64_t style;
    end = at + readLeadingDigits(text.data() + at, text.data() + text.size(), 8, style);
    if (end == at || end >= text.size() || text[end] != '"') return std::nullopt;
    cell.s = slice(text, at, end);
    cell.style = static_cast<int>(style);
    at = end + 1;
  } else {
    cell.s.reset();
    cell.style.reset();
  }
  if (holdsAt(text, at, " t=\"")) {
    at += 4;
    // Most types are a letter.
    end = at + 1 < text.size() && text[at + 1] == '"' && !kPlainStops[static_cast<unsigned char>(text[at])]
              ? at + 1
              : plainValueEnd(text, at, '"');
    if (end == std::string_view::npos) return std::nullopt;
    cell.t = slice(text, at, end);
    at = end + 1;
  } else {
    cell.t.reset();
  }
  if (at + 1 >= text.size() || (text[at] != '>' && text[at] != '/')) return std::nullopt;
  return readPlainCellEnd(text, at, cell);
}

// The start tag's fields, which the general reading sets only when it
// meets them; readPlainCellEnd sets the content's.
void clearStartTag(PlainCellMarkup& cell) {
  cell.r.reset();
  cell.s.reset();
  cell.t.reset();
  cell.reference.reset();
  cell.style.reset();
}

bool isPlainNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
bool isPlainNameChar(char c) { return isPlainNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Reads one attribute from at, past the space before it, and moves at
// past it; false when the text holds anything else there.
bool readPlainAttribute(std::string_view text, std::size_t& at, PlainRowMarkup& row) {
  const std::size_t nameAt = at;
  if (at >= text.size() || !isPlainNameStart(text[at])) return false;
  while (++at < text.size() && isPlainNameChar(text[at])) {
  }
  const std::string_view name = text.substr(nameAt, at - nameAt);
  if (at + 1 >= text.size() || text[at] != '=' || (text[at + 1] != '"' && text[at + 1] != '\'')) return false;
  const std::size_t valueAt = at + 2;
  const std::size_t end = plainValueEnd(text, valueAt, text[at + 1]);
  if (end == std::string_view::npos || row.attributeCount == PlainRowMarkup::kMostAttributes) return false;
  for (std::size_t i = 0; i < row.attributeCount; ++i)
    if (row.attributes[i].first == name) return false;
  row.attributes[row.attributeCount++] = {name, text.substr(valueAt, end - valueAt)};
  at = end + 1;
  return true;
}

}  // namespace

bool readUsualCell(std::string_view text, UsualCellMarkup& cell) {
  // Room for the longest usual cell, and the words read past its end.
  constexpr std::size_t kRoom = 80;
  if (text.size() < kRoom || !holdsAt(text, 0, "<c r=\"")) return false;
  std::size_t at = 6;
  const std::size_t referenceLength = readPlainReference(text.substr(at, 16), cell.reference);
  if (referenceLength == 0 || text[at + referenceLength] != '"') return false;
  at += referenceLength + 1;
  cell.style = 0;
  if (holdsAt(text, at, " s=\"")) {
    std::uint64_t style;
    const std::size_t digits = readLeadingDigits(text.data() + at + 4, text.data() + at + 12, 8, style);
    if (digits == 0 || text[at + 4 + digits] != '"') return false;
    cell.style = static_cast<int>(style);
    at += 5 + digits;
  }
  cell.sharedString = holdsAt(text, at, " t=\"s\"");
  if (cell.sharedString) at += 6;
  if (!holdsAt(text, at, "><v>")) return false;
  at += 4;
  const std::size_t valueAt = at;
  std::uint64_t whole;
  const std::size_t wholeDigits = readLeadingDigits(text.data() + at, text.data() + at + 8, 8, whole);
  if (wholeDigits == 0) return false;
  at += wholeDigits;
  if (text[at] == '.' && !cell.sharedString) {
    std::uint64_t fraction;
    const std::size_t fractionDigits = readLeadingDigits(text.data() + at + 1, text.data() + at + 9, 8, fraction);
    if (fractionDigits == 0) return false;
    cell.number = PlainDigits::ofDecimal(whole, wholeDigits, fraction, fractionDigits);
    at += 1 + fractionDigits;
  } else {
    cell.number = PlainDigits::ofWhole(whole, wholeDigits);
  }
  if (!holdsAt(text, at, "</v></c>")) return false;
  cell.value = slice(text, valueAt, at);
  cell.length = at + 8;
  return true;
}

bool readPlainRowStart(std::string_view text, PlainRowMarkup& row) {
  if (!holdsAt(text, 0, "<row")) return false;
  // Most rows give their number alone, read straight.
  if (holdsAt(text, 4, " r=\"")) {
    std::uint64_t number;
    const std::size_t end = 8 + readLeadingDigits(text.data() + 8, text.data() + text.size(), 8, number);
    if (end != 8 && holdsAt(text, end, "\">")) {
      row.attributes[0] = {text.substr(5, 1), text.substr(8, end - 8)};
      row.attributeCount = 1;
      row.number = static_cast<std::int64_t>(number);
      row.length = end + 2;
      return true;
    }
  }
  row.attributeCount = 0;
  row.number.reset();
  std::size_t at = 4;
  for (;;) {
    const std::size_t spaceAt = at;
    while (at < text.size() && isPlainMarkupSpace(text[at])) ++at;
    if (at >= text.size()) return false;
    if (text[at] == '>') break;
    // A longer element name, a tag that closes itself, or an attribute with
    // no space before it.
    if (at == spaceAt || !readPlainAttribute(text, at, row)) return false;
  }
  row.length = at + 1;
  return true;
}

bool readPlainCell(std::string_view text, PlainCellMarkup& cell) {
  if (text.size() < 4 || text[0] != '<' || text[1] != 'c') return false;
  if (std::optional<bool> usual = readUsualStartTag(text, cell)) return *usual;
  clearStartTag(cell);
  std::size_t at = 2;
  for (;;) {
    const std::size_t spaceAt = at;
    while (at < text.size() && isPlainMarkupSpace(text[at])) ++at;
    if (at + 1 >= text.size()) return false;
    if (text[at] == '>' || text[at] == '/') return readPlainCellEnd(text, at, cell);
    // A longer element name, or an attribute with no space before it.
    if (at == spaceAt) return false;
    const char name = text[at];
    std::optional<std::string_view>* slot = name == 'r'   ? &cell.r
                                            : name == 's' ? &cell.s
                                            : name == 't' ? &cell.t
                                                          : nullptr;
    if (!slot || *slot || at + 2 >= text.size() || text[at + 1] != '=') return false;
    const char quote = text[at + 2];
    if (quote != '"' && quote != '\'') return false;
    const std::size_t valueAt = at + 3;
    const std::size_t end = name == 'r'   ? readReferenceValue(text, valueAt, quote, cell)
                            : name == 's' ? readStyleValue(text, valueAt, quote, cell)
                                          : plainValueEnd(text, valueAt, quote);
    if (end == std::string_view::npos) return false;
    *slot = text.substr(valueAt, end - valueAt);
    at = end + 1;
  }
}

}  // namespace qv::spreadsheet
