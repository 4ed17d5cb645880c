#pragma once

#include "spreadsheet/xlsx/xlsx_reader.h"

#include <string>

namespace qv::spreadsheet {

// Decompresses the entry, checks it as strict UTF-8, parses it and stores
// the document under its path (replacing an earlier one). The ZIP and XML
// readers' errors pass through unchanged.
XmlDocument& readPartDocument(XlsxReader& reader, const std::string& path);

// Throws the missing-required-part ExcelArchiveException unless the
// package holds the entry.
void requirePart(const XlsxReader& reader, const std::string& path);

}  // namespace qv::spreadsheet
