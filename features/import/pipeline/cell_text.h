#pragma once

#include <string>

namespace qv::spreadsheet {
struct SheetCell;
}

namespace qv::importing {

// The text one spreadsheet cell contributes to an import, one line at most:
// texts with their line breaks made single spaces and trimmed, numbers in
// their shortest form (14, 2.5, 1e-7), dates and times in ISO 8601 without
// a zone, booleans as true or false; formulas, errors and cells without
// content give "".
std::string cellText(const spreadsheet::SheetCell* cell);

}  // namespace qv::importing
