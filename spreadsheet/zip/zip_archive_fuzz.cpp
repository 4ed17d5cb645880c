#include <cstddef>
#include <cstdint>
#include <string>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/zip/zip_archive.h"

// Opens arbitrary bytes as an archive and reads every entry. Only the
// engine's own exceptions may come out; small limits keep bombs cheap.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::spreadsheet::ZipLimits limits;
  limits.maxEntrySize = 4 << 20;
  limits.ratioGraceSize = 64 << 10;
  limits.totalBudget = 16 << 20;
  try {
    auto archive = qv::spreadsheet::ZipArchive::open(std::string(reinterpret_cast<const char*>(data), size), limits);
    for (const qv::spreadsheet::ZipEntry* entry : archive.entries()) {
      try {
        const std::string& content = archive.read(*entry);
        if (content.size() != entry->size()) __builtin_trap();
        if (archive.find(entry->name()) == nullptr) __builtin_trap();
      } catch (const qv::spreadsheet::ExcelArchiveException&) {
      }
    }
    archive.add("xl/sharedStrings.xml", "<sst/>");
    if (archive.read("xl/sharedStrings.xml") != "<sst/>") __builtin_trap();
  } catch (const qv::spreadsheet::ExcelArchiveException&) {
  }
  return 0;
}
