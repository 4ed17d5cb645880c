#pragma once

// For the reader's tests: a decoded workbook with the sheet a test reads.

#include "spreadsheet/model/workbook.h"

#include <memory>

namespace qv::spreadsheet::testing {

struct ReadSheet {
  std::unique_ptr<Workbook> workbook;
  std::shared_ptr<Worksheet> sheet;
};

}  // namespace qv::spreadsheet::testing
