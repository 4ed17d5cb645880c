#pragma once

#include "spreadsheet/xml/xml_document.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The tree the sheet parts' documents share: what is left of a sheet part
// once its sheet data is cut out is mostly small, and a workbook may have
// many thousand sheets whose parts leave the same text. A small text met
// twice in a row is parsed once more privately, and it and every later
// sheet of that text get a copy of that parse, which shares its strings:
// neither checked nor parsed again, and no copy of the text held per sheet.
class SheetPartTree {
 public:
  // The document parsePartTextBeside would give for the text; the same
  // failure for a malformed one.
  XmlDocument parse(std::string_view text, const std::string& path);

 private:
  XmlDocument m_tree;
  // The last text parsed, when small; a larger one is parsed every time.
  std::string m_lastText;
  std::optional<XmlDocument> m_repeated;
  std::string m_repeatedText;
};

}  // namespace qv::spreadsheet
