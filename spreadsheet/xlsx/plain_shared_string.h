#pragma once

#include <cstddef>
#include <string_view>

namespace qv::spreadsheet {

// A shared strings item as most producers write it, read straight from the
// text: "<si><t>" or "<si><t xml:space=\"preserve\">", text without markup
// or references, then "</t></si>". Such markup is well-formed, and its text
// is the one a tokenizer's events over it give, unless it holds a CR (whose
// line end the events normalise: the caller looks, when the text may).
struct PlainSharedString {
  std::string_view text;
  // Whether the text holds an underscore, so that it may hold an escape.
  bool underscore = false;
  // The bytes the markup takes.
  std::size_t length = 0;
};

// Reads the plain item the text begins with into item; false when it
// begins with anything else, an item cut short by the end of the text
// included.
bool readPlainSharedString(std::string_view text, PlainSharedString& item);

}  // namespace qv::spreadsheet
