// A picked file's bytes to import rows: their start decides whether they
// are read as a workbook or as text, then the text is read as CSV and
// checked for columns and duplicate keys as every flow does. An
// ImportFileError is the expected answer to a bad workbook or binary bytes;
// anything else escaping, a crash, a hang or undefined behaviour is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/import/csv/csv_reader.h"
#include "features/import/pipeline/import_file_error.h"
#include "features/import/pipeline/import_file_text.h"
#include "features/import/pipeline/import_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::importing;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::string text = importFileText(std::move(bytes));
    const CsvDocument document = readCsv(text);
    missingColumnsOf(document, {"player_name", "email"});
    std::vector<KeyedLine> keys;
    for (const CsvRow& row : document.rows) keys.push_back({row.line, row.value("email").value_or("")});
    firstLineWithSameKey(keys);
  } catch (const ImportFileError&) {
  }
  return 0;
}
