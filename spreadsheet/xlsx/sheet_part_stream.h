#pragma once

#include "spreadsheet/xlsx/text_finder.h"
#include "spreadsheet/xml/xml_text_check.h"
#include "spreadsheet/xml/xml_tokenizer.h"
#include "spreadsheet/zip/zip_archive.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// The strings a sheet part's stream works in, kept between the parts of
// one reader: a small part then costs no allocation of its own. A stream
// opened while another one uses them works in strings of its own.
struct SheetPartBuffers {
  std::string text, replay;
  // Room the part's bytes are inflated into: a chunk, after the few bytes
  // held back from the last one.
  std::unique_ptr<char[]> window;
  std::size_t windowSize = 0;
  bool busy = false;
};

// A worksheet part read a chunk at a time and cut at its sheet data by
// plain text search: the first "<sheetData" (with the root element's
// prefix when the part writes it so), its start tag's first ">", and the
// first end tag after that. The text around the sheet data is kept, with
// "<sheetData/>" in its place, to be parsed as a document; the sheet data
// itself is handed on in pieces and never held whole: each piece is a view
// of the window the part is inflated into.
class SheetPartStream {
 public:
  enum class Layout {
    NoSheetData,     // no start tag: the whole part is the document
    EmptySheetData,  // a self-closing start tag: the whole part as well
    SheetData,       // the content comes through nextData()
  };

  using Buffers = SheetPartBuffers;

  SheetPartStream(ZipEntryReader& bytes, Buffers& shared);
  ~SheetPartStream();
  SheetPartStream(const SheetPartStream&) = delete;
  SheetPartStream& operator=(const SheetPartStream&) = delete;

  // Reads on until the layout is known: to the start tag's end, or to the
  // part's end. A start tag without its ">" leaves the end tag missing.
  Layout open();

  // The sheet data's element as the scan reads it: the start tag as
  // written when it has no attributes (else a plain one), then its
  // content, then the matching end tag.
  const std::string& openingTag() const { return m_openingTag; }
  const std::string& closingTag() const { return m_closingTag; }
  // The next piece of the content, checked as UTF-8 without NUL
  // characters; valid until the next call, empty at the end tag (or at
  // the part's end when the end tag is missing). Throws EncodingFault at
  // the first piece that fails a check.
  std::string_view nextData();
  struct EncodingFault {};

  // Reads the rest of the part, keeping the text after the sheet data; the
  // content not taken yet is still checked (and throws no EncodingFault).
  void finish();
  bool endTagMissing() const { return m_endTagMissing; }
  // Whether the content holds malformed UTF-8 or a NUL character, and
  // the error a tokenizer reading the whole element would raise for it.
  bool hasEncodingFault() const { return m_check.failed(); }
  [[noreturn]] void raiseEncodingFault(const std::optional<std::string>& part) const;

  // After finish(): the text to parse as the part's document, and the
  // same moved out, the buffers left without it.
  const std::string& documentText() const { return m_text; }
  std::string takeDocumentText() { return std::move(m_text); }

 private:
  std::size_t fill();
  bool readMore();
  void reserveWindow(std::size_t size);
  void decide();
  void decideOnWholeText();
  void cutAt(std::string_view startTag, std::size_t start, std::size_t startEnd);
  std::string_view checked(std::string_view content);

  ZipEntryReader& m_bytes;
  std::optional<Buffers> m_ownBuffers;
  Buffers& m_buffers;
  bool m_partEnded = false;
  std::optional<Layout> m_layout;
  // Before the cut: the part so far; after it: the text around the sheet
  // data, with the sheet data's element self-closed.
  std::string& m_text;
  std::size_t m_searchedTo = 0;
  bool m_needsWholeText = false;
  std::string m_openingTag, m_closingTag;
  std::optional<TextFinder> m_endTag;
  // Part text read past the start tag before the cut, handed on first.
  std::string& m_replay;
  std::size_t m_replayed = 0;
  // The window's bytes: the last ones read, and of those the content
  // handed out; the rest is held back as a possible start of the end tag.
  std::size_t m_filled = 0;
  std::size_t m_handedOut = 0;
  // The bytes read into the window in all.
  std::size_t m_partSize = 0;
  bool m_dataEnded = false;
  bool m_endTagMissing = false;
  XmlTextCheck m_check;
  bool m_throwsFaults = true;
};

// The sheet data's element as one text for a tokenizer: the opening tag,
// the content (from its first piece, taken from the part already) and the
// closing tag.
class SheetDataText : public XmlTextSource {
 public:
  SheetDataText(SheetPartStream& part, std::string_view firstPiece) : m_part(part), m_first(firstPiece) {}
  std::string_view next() override;

 private:
  SheetPartStream& m_part;
  std::string_view m_first;
  int m_step = 0;
};

}  // namespace qv::spreadsheet
