/*
 * Checks a text that arrives in pieces for malformed UTF-8 and NUL characters, counting offsets
 * over the whole text.
 */
#include "spreadsheet/xml/xml_text_check.h"

#include "spreadsheet/xml/xml_tokenizer.h"

#include <cstring>

namespace qv::spreadsheet {

void XmlTextCheck::add(std::string_view piece) {
  m_utf8.add(piece);
  if (!m_firstNul) {
    // After 10 bytes in earlier pieces, a NUL at index 3 is noted as 13; later ones are ignored.
    if (const void* nul = std::memchr(piece.data(), '\0', piece.size()))
      m_firstNul = m_checked + static_cast<std::size_t>(static_cast<const char*>(nul) - piece.data());
  }
  m_checked += piece.size();
}

// Malformed UTF-8 anywhere is met before a NUL character anywhere.
void XmlTextCheck::raise(const std::optional<std::string>& part, std::size_t offsetBase) const {
  if (auto at = m_utf8.firstInvalid()) raiseInvalidUtf8(offsetBase + *at, part);
  XmlTokenizer::raiseNulCharacter(offsetBase + m_firstNul.value_or(0), part);
}

}  // namespace qv::spreadsheet
