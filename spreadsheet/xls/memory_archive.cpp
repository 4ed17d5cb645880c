#include "spreadsheet/xls/memory_archive.h"

namespace qv::spreadsheet {

ZipArchive memoryArchive(std::vector<std::pair<std::string, std::string>> files) {
  // An archive of no entries is its end-of-directory record alone.
  std::string empty("PK\x05\x06", 4);
  empty.resize(22, '\0');
  ZipArchive archive = ZipArchive::open(std::move(empty));
  for (auto& [path, content] : files) archive.add(std::move(path), std::move(content));
  return archive;
}

}  // namespace qv::spreadsheet
