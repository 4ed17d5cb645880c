/*
 * Builds the printed forms of the records and the hash of a merged range. Optional parts are left
 * out when absent, except a hyperlink's target, and cell positions are turned from 0-based indexes
 * into letter-and-number references.
 */
#include "spreadsheet/model/sheet_records.h"

#include "spreadsheet/model/text_numbers.h"

namespace qv::spreadsheet {

namespace {

// Column letters of a 0-based index (0 -> A, 26 -> AA), for printed references.
std::string columnLetters(int column) {
  std::string letters;
  // There is no zero digit, hence the n - 1 in both places. Column 27 starts at n = 28, gives B,
  // then n = 1 gives A: "AB".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
  return letters;
}

// Row 9, column 3 prints as D10.
std::string reference(const CellIndex& index) { return columnLetters(index.column) + std::to_string(index.row + 1); }

std::string boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

std::size_t MergedRange::hash() const {
  std::size_t seed = 17;
  // Multiplying at each step makes the order of the bounds count.
  for (int bound : {firstRow, firstColumn, lastRow, lastColumn}) seed = seed * 31 + static_cast<std::size_t>(bound);
  return seed;
}

std::string Hyperlink::toString() const {
  std::string printed = "Hyperlink(";
  // A url takes precedence over the location; with neither, "null" is printed.
  printed += url ? "url: " + *url : "location: " + location.value_or("null");
  if (display) printed += ", display: " + *display;
  if (tooltip) printed += ", tooltip: " + *tooltip;
  return printed + ")";
}

std::string DefinedName::toString() const {
  std::string printed = "DefinedName(" + name;
  if (localSheetId) printed += "@" + std::to_string(*localSheetId);
  return printed + " -> " + formula + ")";
}

std::string PageMargins::toString() const {
  return "PageMargins(l: " + formatDecimal(left) + ", r: " + formatDecimal(right) + ", t: " + formatDecimal(top) +
         ", b: " + formatDecimal(bottom) + ", header: " + formatDecimal(header) + ", footer: " + formatDecimal(footer) +
         ")";
}

std::string OutlineSettings::toString() const {
  return "OutlineSettings(summaryBelow: " + boolText(summaryBelow) + ", summaryRight: " + boolText(summaryRight) +
         ", showOutlineSymbols: " + boolText(showOutlineSymbols) + ")";
}

std::string Comment::toString() const {
  std::string printed = "Comment(";
  if (author) printed += *author + ": ";
  // Counted in characters, not bytes, so a UTF-8 sequence is never split.
  std::size_t characters = 0;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Reached only at the first byte of the 31st character, so a text of exactly 30 is printed
    // whole, without dots.
    if (characters == 30) {
      cut = i;
      break;
    }
    ++characters;
  }
  printed += cut < text.size() ? text.substr(0, cut) + "..." : text;
  return printed + ")";
}

std::string ExcelTable::toString() const {
  return "ExcelTable(" + name + ", " + reference(start) + ":" + reference(end) + ")";
}

std::string PivotTable::toString() const { return "PivotTable(" + name + ")"; }

}  // namespace qv::spreadsheet
