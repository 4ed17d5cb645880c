// A picked file's bytes to import rows: their start decides whether they
// are read as a workbook or as text, then the text is read as CSV and
// checked for columns and duplicate keys as every flow does, and rows are
// given other rows' keys one at a time as fixes do, where each row must then
// point where a fresh check of every row points. An ImportFileError is the
// expected answer to a bad workbook or binary bytes; anything else escaping,
// a crash, a hang, a wrong pointer or undefined behaviour is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/import/csv/csv_reader.h"
#include "features/import/pipeline/import_file_error.h"
#include "features/import/pipeline/import_file_text.h"
#include "features/import/pipeline/import_rows.h"

namespace {

using namespace qv::importing;

void fixOneAtATime(std::vector<KeyedLine> rows) {
  RepeatIndex index;
  std::vector<std::optional<int>> pointing = index.assign(rows);
  const std::size_t steps = std::min<std::size_t>(rows.size(), 64);
  for (std::size_t step = 0; step < steps; ++step) {
    const std::size_t fixed = (step * 7) % rows.size();
    const std::string_view key = rows[(fixed + step + 1) % rows.size()].key;
    for (const RepeatOf& moved : index.rekey(rows[fixed].line, rows[fixed].key, key)) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].line == moved.line) pointing[i] = moved.firstLine;
      }
    }
    rows[fixed].key = key;
  }
  if (pointing != RepeatIndex().assign(rows)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::string text = importFileText(std::move(bytes));
    const CsvDocument document = readCsv(text);
    missingColumnsOf(document, {"player_name", "email"});
    std::vector<KeyedLine> keys;
    for (const CsvRow& row : document.rows) keys.push_back({row.line, row.value("email").value_or("")});
    firstLineWithSameKey(keys);
    if (!keys.empty()) fixOneAtATime(keys);
  } catch (const ImportFileError&) {
  }
  return 0;
}
