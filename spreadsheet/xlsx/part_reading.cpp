/*
 * Finds package parts in the archive and turns their text into XML documents. The reading
 * functions share one path: findPartEntry looks the entry up, the archive decompresses it into its
 * cache, parsePartText builds the document, and the cached bytes are released. They differ in what
 * a missing or malformed part means: an exception for readPartDocument, an empty result for
 * readExtraPart.
 */
#include "spreadsheet/xlsx/part_reading.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xlsx/spreadsheet_namespaces.h"

namespace qv::spreadsheet {

const ZipEntry* findPartEntry(const ZipArchive& archive, std::string_view path) {
  const ZipEntry* entry = archive.findIgnoringCase(path);
  return entry && !entry->isDirectory() ? entry : nullptr;
}

XmlDocument parsePartText(std::string_view text, const std::string& path) {
  XmlDocument document = XmlDocument::parse(text, path);
  // Renaming walks the finished tree, so it is done just for texts whose prefixes call for it.
  if (bindsUncommonPrefixes(text)) useCanonicalNames(document.document());
  return document;
}

XmlDocument parsePartTextBeside(XmlDocument& host, std::string_view text, const std::string& path) {
  XmlDocument document = host.parseBeside(text, path);
  if (bindsUncommonPrefixes(text)) useCanonicalNames(document.document());
  return document;
}

XmlDocument& readPartDocument(XlsxReader& reader, const std::string& path) {
  const ZipEntry* entry = findPartEntry(reader.archive, path);
  if (!entry) throw ExcelArchiveException("The archive has no entry of that name.", path);
  const std::string& bytes = reader.archive.read(*entry);
  // The parse runs before the map is touched, so a text that fails to parse leaves an earlier
  // document under the path in place.
  XmlDocument& document = reader.xmlParts.insert_or_assign(path, parsePartText(bytes, path)).first->second;
  reader.archive.release(*entry);
  return document;
}

std::optional<XmlDocument> readExtraPart(XlsxReader& reader, const std::string& path) {
  const ZipEntry* entry = findPartEntry(reader.archive, path);
  if (!entry) return std::nullopt;
  const std::string& bytes = reader.archive.read(*entry);
  std::optional<XmlDocument> document;
  // Only the parse is guarded. The release below runs whether or not it succeeded.
  try {
    document.emplace(parsePartText(bytes, path));
  } catch (const ExcelFormatException&) {
  }
  reader.archive.release(*entry);
  return document;
}

// Looks the entry up without decompressing it, so damaged contents show up later, when the part is
// read.
void requirePart(const XlsxReader& reader, const std::string& path) {
  if (!findPartEntry(reader.archive, path))
    throw ExcelArchiveException("Not a valid .xlsx package (missing or unreadable required part).", path);
}

}  // namespace qv::spreadsheet
