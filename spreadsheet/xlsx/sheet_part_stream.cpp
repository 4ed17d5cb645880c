#include "spreadsheet/xlsx/sheet_part_stream.h"

#include "spreadsheet/xlsx/spreadsheet_namespaces.h"

#include <cstring>

namespace qv::spreadsheet {

namespace {

constexpr std::string_view kPlainStartTag = "<sheetData";

// A buffer past this size is given back after its part, as it was before
// buffers were kept: a large part's text is not held for later ones.
constexpr std::size_t kKeptCapacity = 4096;

void clearForNext(std::string& buffer) {
  if (buffer.capacity() > kKeptCapacity)
    std::string().swap(buffer);
  else
    buffer.clear();
}

}  // namespace

SheetPartStream::SheetPartStream(ZipEntryReader& bytes, Buffers& shared)
    : m_bytes(bytes),
      m_ownBuffers(shared.busy ? std::optional<Buffers>(std::in_place) : std::nullopt),
      m_buffers(m_ownBuffers ? *m_ownBuffers : shared),
      m_text(m_buffers.text),
      m_replay(m_buffers.replay),
      m_window(m_buffers.window) {
  m_buffers.busy = true;
}

SheetPartStream::~SheetPartStream() {
  clearForNext(m_text);
  clearForNext(m_replay);
  clearForNext(m_window);
  m_buffers.busy = false;
}

SheetPartStream::Layout SheetPartStream::open() {
  while (!m_layout) {
    if (readMore()) {
      decide();
    } else {
      decideOnWholeText();
    }
  }
  if (*m_layout != Layout::SheetData) m_dataEnded = true;
  return *m_layout;
}

bool SheetPartStream::readMore() {
  std::string_view piece = nextPiece();
  if (piece.empty()) return false;
  m_text.append(piece);
  return true;
}

std::string_view SheetPartStream::nextPiece() {
  if (m_replayed < m_replay.size()) {
    std::string_view piece = std::string_view(m_replay).substr(m_replayed, ZipDecompressor::kChunkSize);
    m_replayed += piece.size();
    return piece;
  }
  if (!m_replay.empty()) {
    clearForNext(m_replay);
    m_replayed = 0;
  }
  if (m_partEnded) return {};
  std::string_view piece = m_bytes.next();
  m_partEnded = piece.empty();
  return piece;
}

// Decides from the text read so far when it can: once the root element's
// prefix is known and the start tag and its ">" have come. A prefixed
// part whose first start tag is the plain one is cut at a prefixed one
// found anywhere, so it waits for its whole text.
void SheetPartStream::decide() {
  if (m_needsWholeText) return;
  std::optional<std::string_view> prefix = knownRootElementPrefix(m_text);
  if (!prefix) return;
  const std::string startTag = "<" + std::string(*prefix) + "sheetData";
  std::string_view text(m_text);
  std::size_t from = m_searchedTo > startTag.size() ? m_searchedTo - startTag.size() : 0;
  std::size_t start = text.find(startTag, from);
  if (!prefix->empty()) {
    std::size_t plain = text.find(kPlainStartTag, from);
    if (plain != std::string_view::npos && plain < start) {
      m_needsWholeText = true;
      return;
    }
  }
  if (start == std::string_view::npos) {
    m_searchedTo = text.size();
    return;
  }
  std::size_t startEnd = text.find('>', start);
  if (startEnd == std::string_view::npos) return;
  // The start tag's first "/>" ends it exactly when its first ">" follows
  // a "/": any earlier "/>" would hold an earlier ">".
  if (text[startEnd - 1] == '/') {
    m_layout = Layout::EmptySheetData;
    return;
  }
  cutAt(startTag, start, startEnd);
}

void SheetPartStream::decideOnWholeText() {
  std::string_view whole(m_text);
  std::string prefix(rootElementPrefix(whole));
  if (!prefix.empty() && whole.find("<" + prefix + "sheetData") == std::string_view::npos) prefix.clear();
  const std::string startTag = "<" + prefix + "sheetData";
  std::size_t start = whole.find(startTag);
  if (start == std::string_view::npos) {
    m_layout = Layout::NoSheetData;
    return;
  }
  std::size_t startEnd = whole.find('>', start);
  if (startEnd == std::string_view::npos) {
    m_layout = Layout::SheetData;
    m_endTagMissing = m_dataEnded = true;
    return;
  }
  if (whole[startEnd - 1] == '/') {
    m_layout = Layout::EmptySheetData;
    return;
  }
  cutAt(startTag, start, startEnd);
}

void SheetPartStream::cutAt(std::string_view startTag, std::size_t start, std::size_t startEnd) {
  std::string_view text(m_text);
  bool asWritten = text.substr(start, startEnd - start) == startTag;
  m_endTag = "</" + std::string(startTag.substr(1)) + ">";
  m_openingTag = asWritten ? std::string(startTag) + ">" : std::string(kPlainStartTag) + ">";
  m_closingTag = asWritten ? m_endTag : "</sheetData>";
  m_replay.assign(text.substr(startEnd + 1));
  m_replayed = 0;
  std::string tag(startTag);
  m_text.resize(start);
  m_text.append(tag).append("/>");
  m_layout = Layout::SheetData;
}

// The end tag may be cut between two pieces, so the content's last bytes
// that could begin it are held back until the next piece has come.
std::string_view SheetPartStream::nextData() {
  if (m_dataEnded) return {};
  m_window.erase(0, m_handedOut);
  m_handedOut = 0;
  const std::size_t holdBack = m_endTag.size() - 1;
  for (;;) {
    std::string_view piece = nextPiece();
    if (piece.empty()) {
      m_dataEnded = m_endTagMissing = true;
      return {};
    }
    m_window.append(piece);
    if (const void* found = memmem(m_window.data(), m_window.size(), m_endTag.data(), m_endTag.size())) {
      auto end = static_cast<std::size_t>(static_cast<const char*>(found) - m_window.data());
      m_text.append(std::string_view(m_window).substr(end + m_endTag.size()));
      m_dataEnded = true;
      std::string_view content = std::string_view(m_window).substr(0, end);
      check(content);
      return content;
    }
    if (m_window.size() > holdBack) {
      m_handedOut = m_window.size() - holdBack;
      std::string_view content = std::string_view(m_window).substr(0, m_handedOut);
      check(content);
      return content;
    }
  }
}

void SheetPartStream::check(std::string_view content) {
  m_check.add(content);
  if (m_dataEnded) m_check.finish();
  if (m_throwsFaults && m_check.failed()) {
    m_throwsFaults = false;
    throw EncodingFault{};
  }
}

void SheetPartStream::finish() {
  m_throwsFaults = false;
  while (!m_dataEnded) nextData();
  while (readMore()) {
  }
}

void SheetPartStream::raiseEncodingFault(const std::optional<std::string>& part) const {
  m_check.raise(part, m_openingTag.size());
}

std::string_view SheetDataText::next() {
  switch (m_step) {
    case 0: m_step = 1; return m_part.openingTag();
    case 1: m_step = 2; return m_first;
    case 2:
      if (std::string_view piece = m_part.nextData(); !piece.empty()) return piece;
      m_step = 3;
      return m_part.closingTag();
    default: return {};
  }
}

}  // namespace qv::spreadsheet
