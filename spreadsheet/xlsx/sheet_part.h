#pragma once

#include "spreadsheet/xlsx/plain_merge_cells.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

class Worksheet;

// The elements of a sheet part that its settings, links and merges are
// read from: the first of each name anywhere in the document, and every
// column definition, merge, conditional formatting block and sparkline
// group (the latter of any namespace). Gathered in one pass, since a part can hold many
// thousand merges and links to walk past, and a workbook many thousand
// small parts.
struct SheetElements {
  pugi::xml_node dataValidations, sheetView, autoFilter, sheetProtection, sheetProperties, pageSetup, printOptions,
      pageMargins, hyperlinks, rowBreaks, columnBreaks, headerFooter, sheetData;
  std::vector<pugi::xml_node> columns;
  std::vector<pugi::xml_node> mergeCells;
  std::vector<pugi::xml_node> conditionalFormattings;
  std::vector<pugi::xml_node> sparklineGroups;
};

SheetElements sheetElementsOf(pugi::xml_node document);

// The text of a sheet part's document whose merges are a plain merge
// list, kept to read them from: the document was parsed without them.
struct PlainMerges {
  std::string text;
  PlainMergeList list;

  std::string_view content() const { return std::string_view(text).substr(list.begin, list.end - list.begin); }
};

// What the steps after the worksheet part read from: the sheet, the path
// of its part (relationship targets resolve against it), the settings
// elements of the part's document as the first step left it, and the
// merges when they were cut out of it.
struct SheetPart {
  Worksheet& sheet;
  const std::string& path;
  SheetElements elements;
  std::unique_ptr<PlainMerges> plainMerges;
};

}  // namespace qv::spreadsheet
