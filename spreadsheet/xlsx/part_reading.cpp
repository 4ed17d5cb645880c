#include "spreadsheet/xlsx/part_reading.h"

#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

XmlDocument& readPartDocument(XlsxReader& reader, const std::string& path) {
  const std::string& bytes = reader.archive.read(path);
  return reader.xmlParts.insert_or_assign(path, XmlDocument::parse(bytes, path)).first->second;
}

void requirePart(const XlsxReader& reader, const std::string& path) {
  if (!reader.archive.contains(path))
    throw ExcelArchiveException("Not a valid .xlsx package (missing or unreadable required part).", path);
}

}  // namespace qv::spreadsheet
