#pragma once

#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/model/text_numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace qv::spreadsheet {

// A cell element as most producers write it, read straight from the text:
// a start tag <c with no attributes but r, s and t (each at most once, in
// any order and either quotes, no reference in a value), then "/>", or ">"
// and either "</c>" or one <v> of text without markup, references or a CR
// and "</v></c>", nothing in between. Such markup is well-formed, and its
// names, values and text are those a tokenizer's events over it give.
struct PlainCellMarkup {
  std::optional<std::string_view> r, s, t;
  // r as a reference (readPlainReference) and s as a style index of one
  // to eight digits, read in the same pass; none when written otherwise,
  // for the general readings of the texts.
  std::optional<CellIndex> reference;
  std::optional<int> style;
  bool selfClosing = false;
  // The v element's text; none without a v element.
  std::optional<std::string_view> value;
  // The text's readPlainDigits, read in the same pass; none without a v
  // element.
  std::optional<PlainDigits> number;
  // The bytes the markup takes.
  std::size_t length = 0;
};

// Reads the plain cell the text begins with into cell; false when it
// begins with anything else, a cell cut short by the end of the text
// included (cell is then left to be overwritten).
bool readPlainCell(std::string_view text, PlainCellMarkup& cell);

// The number or shared string cell most producers write, read straight:
// <c r="A1">, with s="3" and then t="s" after r when there, then <v>, a
// whole number of one to eight digits (or, without t, a decimal of one to
// eight digits a side), and </v></c>. Such markup is plain: readPlainCell
// reads the same reference, style, type and number from it.
struct UsualCellMarkup {
  CellIndex reference;
  // 0 without an s attribute.
  int style = 0;
  bool sharedString = false;
  std::string_view value;
  PlainDigits number;
  std::size_t length = 0;
};

// Reads the usual cell the text begins with into cell; false when it
// begins with anything else, or when fewer bytes than the longest such
// cell and the words read past it are left (cell is then left to be
// overwritten).
bool readUsualCell(std::string_view text, UsualCellMarkup& cell);

// A row's start tag as most producers write it: <row, then at most eight
// attributes of plain names (ASCII letters, digits, '_', ':', '-' and '.',
// not starting with a digit, '-' or '.'; no two alike) with values in either
// quotes that hold no markup, reference or CR, then ">". It is well-formed,
// and its attributes are those a tokenizer's event gives.
struct PlainRowMarkup {
  static constexpr std::size_t kMostAttributes = 8;
  // Names and values in the order written.
  std::array<std::pair<std::string_view, std::string_view>, kMostAttributes> attributes;
  std::size_t attributeCount = 0;
  // The r value as a number, read in the same pass when it is the only
  // attribute and one to eight digits; else none.
  std::optional<std::int64_t> number;
  std::size_t length = 0;
};

// Reads the plain row start tag the text begins with into row; false when
// it begins with anything else (a row that closes itself included).
bool readPlainRowStart(std::string_view text, PlainRowMarkup& row);

}  // namespace qv::spreadsheet
