#pragma once

#include "spreadsheet/zip/zip_archive.h"

#include <string>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

// An archive made in memory of the given files (path, content), in order.
ZipArchive memoryArchive(std::vector<std::pair<std::string, std::string>> files);

}  // namespace qv::spreadsheet
