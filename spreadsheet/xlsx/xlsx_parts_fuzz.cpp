// The package's parts straight from the input, so that mutations reach the
// XML readers instead of breaking a checksum. The input is a list of parts,
// each its path, a line feed and its content, separated by "\n=====\n"
// (testdata/make_fixtures.py writes the seeds). They are added in memory to
// an empty archive and read as decode_workbook_fuzz does: the engine's own
// errors and the argument and number-format errors are expected answers.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"

namespace {

constexpr std::string_view kSeparator = "\n=====\n";

// An archive of no entries: only the end of central directory record.
const std::string kEmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');

void addParts(qv::spreadsheet::ZipArchive& archive, std::string_view input) {
  while (!input.empty()) {
    std::size_t end = input.find(kSeparator);
    std::string_view block = input.substr(0, end);
    std::size_t lineEnd = block.find('\n');
    if (lineEnd != std::string_view::npos)
      archive.add(std::string(block.substr(0, lineEnd)), std::string(block.substr(lineEnd + 1)));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + kSeparator.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::spreadsheet;
  try {
    ZipArchive archive = ZipArchive::open(kEmptyZip);
    addParts(archive, std::string_view(reinterpret_cast<const char*>(data), size));
    auto workbook = openXlsxPackage(std::move(archive));
    for (const auto& sheet : sheetsByName(*workbook)) {
      if (static_cast<std::size_t>(sheet->rowCount()) * static_cast<std::size_t>(sheet->columnCount()) <=
          maxSheetRowsEntries)
        sheetRows(*sheet);
    }
  } catch (const SpreadsheetException&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
