#pragma once

#include <stdexcept>

namespace qv::spreadsheet {

// A text that should hold a number (a formula's number literal, the row digits
// or column letters of a cell reference) and does not.
class NumberFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace qv::spreadsheet
