#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// Finds a fixed text in long stretches of markup by one of its bytes that
// the markup is expected to hold rarely: memchr skips to each place that
// byte occurs, far faster than a search that weighs every byte. Where the
// byte turns out common the rest of the stretch is searched as a whole.
class TextFinder {
 public:
  // The text and the offset in it of its rare byte.
  TextFinder(std::string text, std::size_t keyOffset);

  // The offset of the text's first occurrence in haystack, or npos.
  std::size_t find(std::string_view haystack) const;
  const std::string& text() const { return m_text; }

 private:
  std::string m_text;
  std::size_t m_keyOffset;
};

}  // namespace qv::spreadsheet
