#pragma once

#include "spreadsheet/xlsx/xlsx_reader.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The package part at that path, or nullptr. Part names compare without
// regard to ASCII letter case, as the package format has them, and a
// folder entry of the archive is never a part.
const ZipEntry* findPartEntry(const ZipArchive& archive, std::string_view path);

// The text parsed as XmlDocument::parse does, with the names of the
// spreadsheet and relationship namespaces in their usual spelling whatever
// prefixes the text binds (useCanonicalNames).
XmlDocument parsePartText(std::string_view text, const std::string& path);
// The same, the document sharing host's tree (XmlDocument::parseBeside).
XmlDocument parsePartTextBeside(XmlDocument& host, std::string_view text, const std::string& path);

// Decompresses the entry, checks it as strict UTF-8, parses it and stores
// the document under its path (replacing an earlier one); the cached bytes
// are released, as the document holds what later steps need. The ZIP and
// XML readers' errors pass through unchanged.
XmlDocument& readPartDocument(XlsxReader& reader, const std::string& path);

// An extra part of a sheet (a table, drawing, chart, comments or pivot
// part): none when the package lacks it or when its text is not UTF-8 or
// not well-formed XML. A failure to decompress it is not caught: that is
// the package's damage, not the part's. The cached bytes are released.
std::optional<XmlDocument> readExtraPart(XlsxReader& reader, const std::string& path);

// Throws the missing-required-part ExcelArchiveException unless the
// package holds the entry.
void requirePart(const XlsxReader& reader, const std::string& path);

}  // namespace qv::spreadsheet
