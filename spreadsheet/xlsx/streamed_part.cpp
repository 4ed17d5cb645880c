/*
 * Feeds a part's text piece by piece to a reader, checks the same bytes on the way and settles
 * which error is reported: an archive error first, then a fault of the text, then the reader's own
 * failure.
 */
#include "spreadsheet/xlsx/streamed_part.h"

#include "spreadsheet/model/spreadsheet_exception.h"

#include <exception>

namespace qv::spreadsheet {

std::string_view CheckedPartText::next() {
  if (m_ended) return {};
  std::string_view piece = m_bytes.next();
  if (piece.empty()) {
    m_ended = true;
    m_check.finish();
  } else {
    m_check.add(piece);
  }
  if (m_throwsFaults && m_check.failed()) {
    // Cleared before the throw, so the fault is raised once and later calls just hand on the
    // pieces.
    m_throwsFaults = false;
    throw Fault{};
  }
  return piece;
}

void CheckedPartText::drain() {
  m_throwsFaults = false;
  while (!next().empty()) {
  }
}

void readStreamedPart(const ZipArchive& archive, const ZipEntry& entry, const std::string& path,
                      const std::function<void(XmlTextSource& text)>& read) {
  ZipEntryReader bytes(archive, entry);
  CheckedPartText text(bytes);
  std::exception_ptr failure;
  try {
    read(text);
  } catch (const ExcelArchiveException&) {
    throw;
  } catch (const CheckedPartText::Fault&) {
    // Raised below, once the rest of the part is read.
  } catch (...) {
    failure = std::current_exception();
  }
  // Does nothing more when read took the whole text, since next stays empty after the end.
  text.drain();
  if (text.check().failed()) text.check().raise(path);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace qv::spreadsheet
