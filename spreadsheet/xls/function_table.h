#pragma once

namespace qv::spreadsheet {

struct XlsFunction {
  const char* name;
  // -1 for a function that takes a variable number of arguments.
  int argumentCount;
};

// The worksheet function of a BIFF function index, or nullptr when the
// table has none (macro-sheet functions and indexes above 367 among them).
const XlsFunction* xlsFunction(int index);

}  // namespace qv::spreadsheet
