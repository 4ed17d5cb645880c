#pragma once

#include <string>
#include <string_view>

#include "features/import/csv/csv_document.h"

namespace qv::importing {

// Reads the text of an import file (UTF-8): the first non-blank record is
// the header, later non-blank records are rows. Never fails; records whose
// quote never closes are reported in quoteErrorLines.
CsvDocument readCsv(std::string_view text);

// Trimmed, lower-cased, every run of whitespace and hyphens made one "_":
// " Jersey -- Number " gives "jersey_number".
std::string normalizeCsvHeader(std::string_view header);

}  // namespace qv::importing
