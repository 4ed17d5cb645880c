#include "spreadsheet/xlsx/sheet_part_stream.h"

#include "spreadsheet/xlsx/spreadsheet_namespaces.h"

#include <cstring>
#include <span>

namespace qv::spreadsheet {

namespace {

constexpr std::string_view kPlainStartTag = "<sheetData";
constexpr std::string_view kPlainEndTag = "</sheetData>";

// A buffer past this size is given back after its part, as it was before
// buffers were kept: a large part's text is not held for later ones.
constexpr std::size_t kKeptCapacity = 4096;

// The window's room past a chunk, for the bytes held back of an end tag
// with a prefix of common length; a longer one makes more.
constexpr std::size_t kHeldBackRoom = 64;

// The end tag's byte the search skips to: the "h" of "heetData>", which
// cell markup seldom holds.
constexpr std::size_t kEndTagKeyFromEnd = 9;

// The sheet data's start tag with the prefix, in storage unless plain:
// most parts have no prefix, and their tag is built for none of them.
std::string_view startTagWith(std::string_view prefix, std::string& storage) {
  if (prefix.empty()) return kPlainStartTag;
  storage.reserve(1 + prefix.size() + kPlainStartTag.size() - 1);
  storage.append("<").append(prefix).append(kPlainStartTag.substr(1));
  return storage;
}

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
      m_replay(m_buffers.replay) {
  m_buffers.busy = true;
  reserveWindow(ZipDecompressor::kChunkSize + kHeldBackRoom);
}

// The window is kept for the parts that come after a small one, which
// wrote no more of its memory than the other buffers keep.
SheetPartStream::~SheetPartStream() {
  clearForNext(m_text);
  clearForNext(m_replay);
  if (m_partSize > kKeptCapacity || m_buffers.windowSize > ZipDecompressor::kChunkSize + kHeldBackRoom) {
    m_buffers.window.reset();
    m_buffers.windowSize = 0;
  }
  m_buffers.busy = false;
}

// Makes room for a window of that size; what the window held is dropped.
void SheetPartStream::reserveWindow(std::size_t size) {
  if (m_buffers.windowSize >= size) return;
  m_buffers.window = std::make_unique_for_overwrite<char[]>(size);
  m_buffers.windowSize = size;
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

// Outside the sheet data the window holds nothing between pieces.
bool SheetPartStream::readMore() {
  std::size_t count = fill();
  m_text.append(m_buffers.window.get(), count);
  m_filled = 0;
  return count > 0;
}

// Reads the part's next chunk into the window after the bytes it holds,
// from the text read past the start tag first; 0 at the part's end.
std::size_t SheetPartStream::fill() {
  std::span<char> room(m_buffers.window.get() + m_filled, ZipDecompressor::kChunkSize);
  std::size_t count = 0;
  if (m_replayed < m_replay.size()) {
    count = m_replay.copy(room.data(), room.size(), m_replayed);
    m_replayed += count;
  } else {
    if (!m_replay.empty()) {
      clearForNext(m_replay);
      m_replayed = 0;
    }
    if (!m_partEnded) {
      count = m_bytes.next(room);
      m_partEnded = count == 0;
    }
  }
  m_filled += count;
  m_partSize += count;
  return count;
}

// Decides from the text read so far when it can: once the root element's
// prefix is known and the start tag and its ">" have come. A prefixed
// part whose first start tag is the plain one is cut at a prefixed one
// found anywhere, so it waits for its whole text.
void SheetPartStream::decide() {
  if (m_needsWholeText) return;
  std::optional<std::string_view> prefix = knownRootElementPrefix(m_text);
  if (!prefix) return;
  std::string prefixedTag;
  const std::string_view startTag = startTagWith(*prefix, prefixedTag);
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
  std::string_view prefix = rootElementPrefix(whole);
  std::string prefixedTag;
  std::string_view startTag = startTagWith(prefix, prefixedTag);
  if (!prefix.empty() && whole.find(startTag) == std::string_view::npos) startTag = kPlainStartTag;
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
  std::string endTag;
  endTag.reserve(startTag.size() + 2);
  endTag.append("</").append(startTag.substr(1)).append(">");
  m_openingTag.assign(asWritten ? startTag : kPlainStartTag).append(">");
  m_closingTag = asWritten ? std::string_view(endTag) : kPlainEndTag;
  const std::size_t keyOffset = endTag.size() - kEndTagKeyFromEnd;
  reserveWindow(ZipDecompressor::kChunkSize + endTag.size() - 1);
  m_endTag.emplace(std::move(endTag), keyOffset);
  m_replay.assign(text.substr(startEnd + 1));
  m_replayed = 0;
  // The start tag is never a view of the text it is written back into.
  m_text.resize(start);
  m_text.append(startTag).append("/>");
  m_layout = Layout::SheetData;
}

// The end tag may be cut between two pieces, so the content's last bytes
// that could begin it are held back until the next piece has come: they
// move to the window's front, and the next piece is read in after them.
std::string_view SheetPartStream::nextData() {
  if (m_dataEnded) return {};
  char* window = m_buffers.window.get();
  std::memmove(window, window + m_handedOut, m_filled - m_handedOut);
  m_filled -= m_handedOut;
  m_handedOut = 0;
  const std::size_t tagSize = m_endTag->text().size();
  for (;;) {
    if (fill() == 0) {
      m_dataEnded = m_endTagMissing = true;
      m_filled = 0;
      return {};
    }
    std::string_view held(window, m_filled);
    if (std::size_t end = m_endTag->find(held); end != std::string_view::npos) {
      m_text.append(held.substr(end + tagSize));
      m_dataEnded = true;
      m_filled = 0;
      return checked(held.substr(0, end));
    }
    if (m_filled >= tagSize) {
      m_handedOut = m_filled - (tagSize - 1);
      return checked(held.substr(0, m_handedOut));
    }
  }
}

std::string_view SheetPartStream::checked(std::string_view content) {
  m_check.add(content);
  if (m_dataEnded) m_check.finish();
  if (m_throwsFaults && m_check.failed()) {
    m_throwsFaults = false;
    throw EncodingFault{};
  }
  return content;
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
