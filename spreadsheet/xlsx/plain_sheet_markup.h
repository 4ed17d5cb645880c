#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qv::spreadsheet {

// A cell element as most producers write it, read straight from the text:
// a start tag <c with no attributes but r, s and t (each at most once, in
// any order and either quotes, no reference in a value), then "/>", or ">"
// and either "</c>" or one <v> of text without markup or references and
// "</v></c>", nothing in between. Such markup is well-formed, and its
// names, values and text are those a tokenizer's events over it give.
struct PlainCellMarkup {
  std::optional<std::string_view> r, s, t;
  bool selfClosing = false;
  // The v element's text; none without a v element.
  std::optional<std::string_view> value;
  // The bytes the markup takes.
  std::size_t length = 0;
};

// Reads the plain cell the text begins with into cell; false when it
// begins with anything else, a cell cut short by the end of the text
// included (cell is then left to be overwritten).
bool readPlainCell(std::string_view text, PlainCellMarkup& cell);

}  // namespace qv::spreadsheet
