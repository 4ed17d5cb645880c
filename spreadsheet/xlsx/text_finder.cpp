#include "spreadsheet/xlsx/text_finder.h"

#include <cstring>
#include <utility>

namespace qv::spreadsheet {

namespace {

// Places of the rare byte that are not the text, allowed before the
// search gives up on skipping: a few, and one per this many bytes.
constexpr std::size_t kMissesAllowed = 16;
constexpr std::size_t kBytesPerMiss = 64;

}  // namespace

TextFinder::TextFinder(std::string text, std::size_t keyOffset) : m_text(std::move(text)), m_keyOffset(keyOffset) {}

std::size_t TextFinder::find(std::string_view haystack) const {
  const std::size_t size = m_text.size();
  if (haystack.size() < size) return std::string_view::npos;
  const char key = m_text[m_keyOffset];
  const char* data = haystack.data();
  // A key byte past this place leaves no room for the text after it.
  const char* keysEnd = data + haystack.size() - (size - m_keyOffset - 1);
  std::size_t misses = 0;
  for (const char* at = data + m_keyOffset; at < keysEnd; ++at) {
    at = static_cast<const char*>(std::memchr(at, key, static_cast<std::size_t>(keysEnd - at)));
    if (!at) return std::string_view::npos;
    const char* start = at - m_keyOffset;
    if (std::memcmp(start, m_text.data(), size) == 0) return static_cast<std::size_t>(start - data);
    if (++misses > kMissesAllowed + static_cast<std::size_t>(at - data) / kBytesPerMiss) {
      const void* found =
          memmem(start + 1, static_cast<std::size_t>(data + haystack.size() - start - 1), m_text.data(), size);
      return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

}  // namespace qv::spreadsheet
