#pragma once

#include <cstdint>

namespace qv::spreadsheet {

// A cell position: 0-based row and column (row 0 is the sheet's row 1,
// column 0 is column A).
struct CellIndex {
    std::int64_t row = 0;
    std::int64_t column = 0;

    bool operator==(const CellIndex&) const = default;
};

}  // namespace qv::spreadsheet
