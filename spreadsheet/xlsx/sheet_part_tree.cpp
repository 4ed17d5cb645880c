#include "spreadsheet/xlsx/sheet_part_tree.h"

#include "spreadsheet/xlsx/part_reading.h"

namespace qv::spreadsheet {

namespace {

// Far above the usual remainder (a few hundred bytes), far below one that
// holds many merges or links, whose copy would only add to the peak.
constexpr std::size_t kLargestRepeatedText = 4096;

}  // namespace

XmlDocument SheetPartTree::parse(std::string_view text, const std::string& path) {
  if (m_repeated && text == m_repeatedText) return m_tree.copyBeside(*m_repeated);
  if (text.size() > kLargestRepeatedText || text != m_lastText) {
    XmlDocument document = parsePartTextBeside(m_tree, text, path);
    if (text.size() <= kLargestRepeatedText) m_lastText.assign(text);
    return document;
  }
  XmlDocument repeated = parsePartTextBeside(m_tree, text, path);
  if (m_repeated) m_repeated->removeBeside();
  m_repeated.emplace(std::move(repeated));
  m_repeatedText.swap(m_lastText);
  m_lastText.clear();
  return m_tree.copyBeside(*m_repeated);
}

}  // namespace qv::spreadsheet
