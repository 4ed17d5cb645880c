#pragma once

#include "spreadsheet/xml/utf8_validation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The checks a tokenizer makes of a whole text before its first event
// (strict UTF-8, no NUL character), made of a text that arrives in pieces.
class XmlTextCheck {
 public:
  void add(std::string_view piece);
  // The text has ended: a sequence left unfinished is malformed.
  void finish() { m_utf8.finish(); }
  bool failed() const { return m_utf8.firstInvalid() || m_firstNul; }
  // The error a tokenizer reading the whole text raises, its offset counted
  // from offsetBase bytes before the first piece.
  [[noreturn]] void raise(const std::optional<std::string>& part, std::size_t offsetBase = 0) const;

 private:
  Utf8StreamCheck m_utf8;
  std::optional<std::size_t> m_firstNul;
  std::size_t m_checked = 0;
};

}  // namespace qv::spreadsheet
