#pragma once

#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The text with the string type's escapes decoded: _xHHHH_ (four hex
// digits, either case) is that UTF-16 code unit, and a high and low
// surrogate written one after the other are one character, so _x000D_ is a
// carriage return and _x005F_ an underscore. An escape of a surrogate
// without its partner stays as written.
std::string decodeStringEscapes(std::string_view text);

// The same in place; text without "_x" is left untouched at no cost.
void decodeStringEscapesInPlace(std::string& text);

}  // namespace qv::spreadsheet
