#include "features/import/pipeline/import_file_text.h"

#include "features/import/pipeline/import_file_error.h"
#include "features/import/pipeline/workbook_to_csv.h"
#include "spreadsheet/open/decode_spreadsheet.h"

namespace qv::importing {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence at i, or 0 (the Unicode rules:
// no overlong forms, no surrogates, nothing past U+10FFFF).
std::size_t sequenceLength(std::string_view bytes, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!isContinuation(at(i + k))) return 0;
  }
  return length;
}

}  // namespace

std::string decodeUtf8Leniently(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = sequenceLength(bytes, i);
    if (length > 0) {
      text.append(bytes.substr(i, length));
      i += length;
    } else {
      // Each byte that starts no well-formed sequence is one U+FFFD.
      text.append(kReplacement);
      ++i;
    }
  }
  return text;
}

std::string importFileText(std::string bytes) {
  if (spreadsheet::looksLikeSpreadsheet(bytes)) return workbookToCsv(std::move(bytes));
  // Text never holds a NUL; images, documents and other binary files do.
  if (std::string_view(bytes).find('\0') != std::string_view::npos)
    throw ImportFileError(ImportFileErrorCode::notPlainText);
  return decodeUtf8Leniently(bytes);
}

}  // namespace qv::importing
