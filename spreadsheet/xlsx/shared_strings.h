#pragma once

#include "spreadsheet/model/cell_content.h"
#include "spreadsheet/model/compact_cells.h"
#include "spreadsheet/xlsx/shared_string_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

class XlsxReader;
class XmlTextSource;

// Reads the shared strings part into the reader's table in one pass over
// XML events. A package without the part gains, in memory, an empty one
// with its relationship and content-type override.
void readSharedStrings(XlsxReader& reader);

// The pass itself, over the part's text, whole or as it streams (checked
// by its source, see XmlTokenizer).
void readSharedStringItems(std::string_view text, SharedStringTable& table, const std::string& part);
void readSharedStringItems(XmlTextSource& text, SharedStringTable& table, const std::string& part);

// The entry as cell text: a plain entry's text, or a rich entry's own text
// and styled runs. Throws NumberFormatError for a run size that is no number.
StyledText toStyledText(const SharedStringEntry& entry);

// The table's texts for the cells that refer to them by position.
class SharedStringTexts : public SharedTextSource {
 public:
  explicit SharedStringTexts(const SharedStringTable& table) : m_table(table) {}
  StyledText textAt(std::uint32_t position) const override { return toStyledText(m_table[position]); }
  // A plain entry's text is copied into the text's own room.
  void fillText(std::uint32_t position, StyledText& text) const override;

 private:
  const SharedStringTable& m_table;
};

// The entry's key as markup text.
std::string sharedStringMarkup(const SharedStringEntry& entry);

// The text without the characters XML cannot hold (controls other than tab,
// line feed and carriage return), with & < > " ' escaped.
std::string escapeXmlText(std::string_view text);

}  // namespace qv::spreadsheet
