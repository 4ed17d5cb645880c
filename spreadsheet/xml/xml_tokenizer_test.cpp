/*
 * Turns the tokenizer's events into lines of text, which are compared with an expected list or
 * with the lines of another run. The same XML is read whole and through sources that cut it into
 * pieces of chosen sizes, and both results must agree, error messages included. Further tests
 * cover the UTF-8 checks, the buffers tokenizers of one thread share, the calls that pass over
 * markup without events, and the writer, whose output is read back. One reading uses a source up,
 * so each streamed run builds its own, declared before the tokenizer that pulls from it.
 */
#include "spreadsheet/xml/xml_tokenizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xml/utf8_validation.h"
#include "spreadsheet/xml/xml_event_writer.h"

namespace qv::spreadsheet {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One line per event: kind, then name and attributes or the text.
std::vector<std::string> transcript(XmlTokenizer& tokenizer) {
  // Names, values and texts are copied into strings here, because the tokenizer's views last only
  // until its next call of next().
  std::vector<std::string> lines;
  for (;;) {
    switch (tokenizer.next()) {
      case XmlEventKind::StartElement: {
        std::string line = "start " + std::string(tokenizer.name());
        for (std::size_t i = 0; i < tokenizer.attributeCount(); ++i) {
          XmlAttribute attribute = tokenizer.attribute(i);
          line += " " + std::string(attribute.name) + "=[" + std::string(attribute.value) + "]";
        }
        // A self-closing element gets no EndElement, so the slash is what tells <si/> ("start si
        // /") from <si></si> ("start si", then "end si").
        lines.push_back(line + (tokenizer.isSelfClosing() ? " /" : ""));
        break;
      }
      case XmlEventKind::EndElement: lines.push_back("end " + std::string(tokenizer.name())); break;
      case XmlEventKind::Text: lines.push_back("text [" + std::string(tokenizer.text()) + "]"); break;
      case XmlEventKind::CData: lines.push_back("cdata [" + std::string(tokenizer.text()) + "]"); break;
      case XmlEventKind::Comment: lines.push_back("comment"); break;
      case XmlEventKind::ProcessingInstruction: lines.push_back("pi " + std::string(tokenizer.name())); break;
      case XmlEventKind::EndOfDocument: return lines;
    }
  }
}

// The tokenizer only views xml, which has to live until this returns; the lines are copies and do
// not depend on it afterwards.
std::vector<std::string> transcript(std::string_view xml) {
  XmlTokenizer tokenizer(xml);
  return transcript(tokenizer);
}

// The text in pieces of one size.
class Pieces : public XmlTextSource {
 public:
  // The size must be at least 1: with 0 the first piece would be empty, which a tokenizer takes
  // for the end of the text.
  Pieces(std::string_view text, std::size_t size) : m_rest(text), m_size(size) {}
  std::string_view next() override {
    // The last piece may be shorter, and after it each call gives an empty one. "<a/>" in pieces
    // of 3 comes as "<a/", ">" and then "".
    std::string_view piece = m_rest.substr(0, std::min(m_size, m_rest.size()));
    m_rest.remove_prefix(piece.size());
    return piece;
  }

 private:
  std::string_view m_rest;
  std::size_t m_size;
};

// The transcript, ended by the error's message and offset when one stops it.
template <typename Make>
std::vector<std::string> transcriptOrError(Make make) {
  std::vector<std::string> lines;
  try {
    // The tokenizer is made inside the try because its constructor can already throw, as it does
    // for bad UTF-8. It can be neither copied nor moved (its buffer lease forbids it), so make has
    // to return it as a temporary, which is built directly in this variable.
    XmlTokenizer tokenizer = make();
    std::vector<std::string> events = transcript(tokenizer);
    // Reached only when the whole text was accepted. The result is therefore either the full list
    // of events or a single error line.
    lines = events;
  } catch (const ExcelFormatException& error) {
    lines.push_back("error " + error.message());
  }
  return lines;
}

TEST(XmlTokenizerTest, ReportsEventsInOrder) {
  // Covers what is reported and what is not: the byte order mark and the line ends outside sst
  // give no event, while the line end and two spaces between si and t inside it do. The references
  // in b resolve by base, &#x41; being hexadecimal 65 (A) and &#66; decimal 66 (B). CDATA and the
  // text right after it stay two events.
  const std::string xml =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- c --><sst x:a='1' b=\"a&amp;b&#x41;&#66;\">"
      "<si><t xml:space=\"preserve\"> a\r\nb </t></si><si/>\r\n  <t><![CDATA[<x>]]>&lt;&gt;&quot;&apos;</t>"
      "</sst>\n<?pi tail?>";
  EXPECT_THAT(transcript(xml),
              ElementsAre("pi xml", "comment", "start sst x:a=[1] b=[a&bAB]", "start si",
                          "start t xml:space=[preserve]", "text [ a\nb ]", "end t", "end si", "start si /",
                          "text [\n  ]", "start t", "cdata [<x>]", "text [<>\"']", "end t", "end sst", "pi pi"));
}

// XML 1.0 reads CR LF and a lone CR as LF before it resolves references,
// in text, CDATA and attribute values alike; whole or in pieces of any size
// (a piece may end between the CR and the LF).
TEST(XmlTokenizerTest, ReadsLineEndsAsXmlHasThem) {
  // The order of the two steps shows in "e\r&#10;f": the written CR becomes LF first and the
  // reference then adds its own, giving two LFs, where the reverse order would see CR LF and give
  // one. Likewise "c\r\r\nd" holds a lone CR and a CR LF, so two LFs, and &#13;&#10; stays CR LF.
  const std::string xml = "<r a=\"1\r\n2\r3&#13;\">a\r\nb\rc\r\r\nd&#13;&#10;e\r&#10;f<![CDATA[g\r\nh\r]]>i\r</r>";
  const std::vector<std::string> expected{"start r a=[1\n2\n3\r]", "text [a\nb\nc\n\nd\r\ne\n\nf]", "cdata [g\nh\n]",
                                          "text [i\n]", "end r"};
  EXPECT_EQ(transcript(xml), expected);
  for (std::size_t size = 1; size < 8; ++size) {
    Pieces pieces(xml, size);
    // Gathering size 1 makes the tokenizer work with the pieces as they come; the default of 4096
    // would join this short text into one before reading it.
    XmlTokenizer streamed(pieces, std::nullopt, 1);
    EXPECT_EQ(transcript(streamed), expected) << size;
  }
  // Without a CR nothing changes, and the text is read where it stands.
  XmlTokenizer plain("<r>a\nb</r>");
  plain.next();
  EXPECT_FALSE(plain.mayHoldReturn());
  plain.next();
  EXPECT_EQ(plain.text(), "a\nb");
}

TEST(XmlTokenizerTest, MatchesAttributeNamesAsWrittenOrByLocalName) {
  XmlTokenizer tokenizer(R"(<sheet name="S" r:id="rId1" x:name="prefixed"/>)");
  ASSERT_EQ(tokenizer.next(), XmlEventKind::StartElement);
  EXPECT_EQ(tokenizer.attributeValue("r:id"), "rId1");
  // An exact match compares the prefix too, so "id" does not find r:id; the local match below
  // ignores it.
  EXPECT_EQ(tokenizer.attributeValue("id"), std::nullopt);
  EXPECT_EQ(tokenizer.attributeValue("id", NameMatch::Local), "rId1");
  EXPECT_EQ(tokenizer.attributeValue("name"), "S");
  EXPECT_EQ(tokenizer.localName(), "sheet");
  EXPECT_EQ(localName("x:sheet"), "sheet");
  EXPECT_FALSE(nameMatches("x:sheet", "sheet", NameMatch::Exact));
  EXPECT_TRUE(nameMatches("x:sheet", "sheet", NameMatch::Local));
}

TEST(XmlTokenizerTest, RefusesMalformedText) {
  // An unfinished start tag with the names k0 to k39. Adding a second k7 makes it a fault far from
  // the first one; closing it as it stands must give one valid event, checked after the loop.
  std::string manyAttributes = "<a";
  for (int i = 0; i < 40; ++i) manyAttributes += " k" + std::to_string(i) + "=\"v\"";
  struct Case {
    std::string xml;
    const char* reason;
  };
  // Each reason is a part of the expected message, not the whole of it. D800 is a surrogate and
  // 110000 is one past the last code point, 10FFFF, so neither reference names a character. The
  // NUL case passes its length, 3 + 1 + 4 = 8 bytes, since a string made from the bare literal
  // would end at the NUL.
  for (const Case& c : std::vector<Case>{
           {"", "no root element"},
           {"  \r\n", "no root element"},
           {"<a><b></a></b>", "the end tag </a> where </b> belongs"},
           {"<a><b></b>", "<a> is not closed"},
           {"<a/><b/>", "a second root element"},
           {"</a>", "an end tag without a start tag"},
           {"x<a/>", "text outside the root element"},
           {"<a/>x", "text outside the root element"},
           {"<![CDATA[x]]><a/>", "CDATA section outside"},
           {"<a>&nbsp;</a>", "unknown entity"},
           {"<a>&amp</a>", "unterminated reference"},
           {"<a>&#0;</a>", "no valid character"},
           {"<a>&#xD800;</a>", "no valid character"},
           {"<a>&#x110000;</a>", "no valid character"},
           {"<a x='1' x='2'/>", "duplicate attribute"},
           {manyAttributes + " k7=\"again\"/>", "duplicate attribute"},
           {"<a x=1/>", "without quotes"},
           {"<a x='1'y='2'/>", "no space before"},
           {"<a x='<'/>", "'<' inside an attribute"},
           {"<a x='1", "unclosed attribute value"},
           {"<a", "unclosed start tag"},
           {"<a><!-- open</a>", "unclosed comment"},
           {"<1a/>", "starts no element name"},
           {"<a><?XML x?></a>", "declaration inside an element"},
           {"<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>", "DOCTYPE"},
           {std::string("<a>\0</a>", 8), "NUL"},
       }) {
    SCOPED_TRACE(c.xml);
    try {
      XmlTokenizer tokenizer(c.xml, "xl/part.xml");
      // Reads on to the fault, which may come after good events: in "<a/>x" the element is
      // reported before the stray text is refused.
      while (tokenizer.next() != XmlEventKind::EndOfDocument) {
      }
      ADD_FAILURE() << "accepted";
    } catch (const ExcelFormatException& error) {
      EXPECT_THAT(error.message(), HasSubstr(c.reason));
      EXPECT_EQ(error.part(), "xl/part.xml");
    }
  }
  EXPECT_EQ(transcript(manyAttributes + "/>").size(), 1u);
}

TEST(XmlTokenizerTest, ReadsTextInPiecesAsIfWhole) {
  // Longer than the largest piece used below (64), so this one text event has to be put together
  // from several pieces at each size.
  std::string longText(200, 'w');
  // The faulty texts matter as much as the good ones: messages carry the byte offset, so equal
  // messages mean the fault was placed the same. Some end inside markup, such as "<a" or a final
  // "<!", where the tokenizer must first learn that the source has no more before it may call this
  // a fault.
  for (std::string xml : {
           std::string("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- c --><sst x:a='1' b=\"a&amp;b&#x41;&#66;\">"
                       "<si><t xml:space=\"preserve\"> a\r\nb </t></si><si/>\r\n  <t><![CDATA[<x>]]>&lt;</t>"
                       "</sst>\n<?pi tail?>"),
           "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + longText + "</v></c><c r='B1'/></row></sheetData>",
           std::string("<a><b></a></b>"),
           std::string("<a><b></b>"),
           std::string("<a/><b/>"),
           std::string("<a>&nbsp;</a>"),
           std::string("<a x='1' x='2'/>"),
           std::string("<a x=1/>"),
           std::string("<a x='1"),
           std::string("<a"),
           std::string("<a><!-- open</a>"),
           std::string("<a><![CDATA[x]]></a><!"),
           std::string("<a></a  >  <"),
           std::string("<a>text</a>x"),
       }) {
    SCOPED_TRACE(xml);
    auto whole = transcriptOrError([&] { return XmlTokenizer(xml, "p"); });
    for (std::size_t size : {1, 2, 3, 7, 64}) {
      Pieces pieces(xml, size);
      EXPECT_EQ(transcriptOrError([&] { return XmlTokenizer(pieces, "p", 1); }), whole) << "pieces of " << size;
    }
  }
}

// A source that hands out each piece in one buffer it overwrites when asked
// for the next, as an archive's reader does.
class ReusedBuffer : public XmlTextSource {
 public:
  ReusedBuffer(std::string_view text, std::size_t size) : m_pieces(text, size) {}
  std::string_view next() override {
    // Spoils the previous piece before it is replaced, so a view wrongly kept into it would read
    // '#' and show up in the transcript.
    std::fill(m_buffer.begin(), m_buffer.end(), '#');
    m_buffer.assign(m_pieces.next());
    return m_buffer;
  }

 private:
  Pieces m_pieces;
  std::string m_buffer;
};

// The tokenizer reads a piece where it stands while it holds what the
// events need, and copies what must outlive it: the events are those of
// the whole text, whatever the piece and gathering sizes.
TEST(XmlTokenizerTest, ReadsPiecesOfAReusedBufferAsIfWhole) {
  std::string xml = "<sheetData>";
  // The lengths i % 23 and i % 7 repeat together only after 161 rows, so event boundaries keep
  // shifting against the piece boundaries. Where i % 23 is 0 the value is just a reference, and
  // the runs of dashes put near misses before the comment's real end.
  for (int i = 0; i < 300; ++i) {
    xml += "<row r=\"" + std::to_string(i) + "\" spans='1:3'><c r=\"A" + std::to_string(i) + "\" t=\"s\"><v>" +
           std::string(i % 23, 'v') + "&amp;</v></c><!-- " + std::string(i % 7, '-') + " --></row>\r\n";
  }
  // Longer than both the largest piece (5000) and the largest gathering size (4096), so this text
  // cannot fit in what is first held.
  xml += "<x>" + std::string(9000, 't') + "</x></sheetData>";
  const auto whole = transcriptOrError([&] { return XmlTokenizer(xml, "p"); });
  // Makes sure the text is accepted when read whole; otherwise the runs below could agree on an
  // error line and prove nothing about the events.
  ASSERT_EQ(whole.back(), "end sheetData");
  for (std::size_t gather : {1, 16, 4096}) {
    for (std::size_t size : {1, 5, 64, 1000, 5000}) {
      ReusedBuffer pieces(xml, size);
      EXPECT_EQ(transcriptOrError([&] { return XmlTokenizer(pieces, "p", gather); }), whole)
          << "pieces of " << size << ", gathering " << gather;
    }
  }
}

TEST(XmlTokenizerTest, ChecksUtf8InPiecesAsIfWhole) {
  for (std::string bytes : {std::string("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 ok"), std::string("abc\xC0\xAF"),
                            std::string("x\xED\xA0\x80"), std::string("12345678\x80"), std::string("ab\xE2\x82"),
                            std::string("\xE2\x82x\xF0\x9F\x98"), std::string("\xF4\x90\x80\x80")}) {
    SCOPED_TRACE(bytes);
    // The two cuts give three parts, empty ones included, so a four-byte sequence is also split
    // across all three.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      for (std::size_t second = cut; second <= bytes.size(); ++second) {
        Utf8StreamCheck check;
        check.add(std::string_view(bytes).substr(0, cut));
        check.add(std::string_view(bytes).substr(cut, second - cut));
        check.add(std::string_view(bytes).substr(second));
        // Needed for text that stops inside a sequence: after "ab\xE2\x82" a third byte could
        // still come, and only the end makes offset 2 invalid.
        check.finish();
        // The offset counts from the start of the whole text, not of the part in which the fault
        // was noticed.
        EXPECT_EQ(check.firstInvalid(), findInvalidUtf8(bytes)) << "cut at " << cut << " and " << second;
      }
    }
  }
}

TEST(XmlTokenizerTest, ChecksUtf8Strictly) {
  struct Case {
    std::string bytes;
    // The offset of the first byte of the bad sequence, or no value for valid text. "ab\xE2\x82"
    // gives 2, where the sequence begins, not 4, where the bytes run out.
    std::optional<std::size_t> invalidAt;
  };
  // The bad sequences have the shape of UTF-8 but forbidden values: C0 AF would spell 2F, which
  // fits one byte, ED A0 80 is D800, and F4 90 80 80 is 110000.
  for (const Case& c : std::vector<Case>{
           {"plain ascii text, longer than eight bytes", std::nullopt},
           {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBB\xBF", std::nullopt},
           {"abc\xC0\xAF", 3},       // overlong
           {"\xE0\x80\x80", 0},      // overlong three-byte
           {"x\xED\xA0\x80", 1},     // surrogate
           {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
           {"\xF5\x80\x80\x80", 0},
           {"12345678\x80", 8},  // lone continuation after a fast-path word
           {"ab\xE2\x82", 2},    // cut short
       }) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(findInvalidUtf8(c.bytes), c.invalidAt);
  }
  try {
    // No event is read: the constructor checks the whole text and must throw by itself. C3 needs a
    // continuation byte, and '(' is not one.
    XmlTokenizer tokenizer("<a>\xC3(</a>", "xl/sharedStrings.xml");
    ADD_FAILURE() << "accepted";
  } catch (const ExcelFormatException& error) {
    EXPECT_THAT(error.message(), HasSubstr("not valid UTF-8"));
    EXPECT_EQ(error.part(), "xl/sharedStrings.xml");
  }
}

// ASCII is passed over in blocks: a malformed or multi-byte sequence is
// found wherever a block would have begun, held or ended, and text whose
// length is a whole number of blocks ends where it ends.
TEST(XmlTokenizerTest, FindsMalformedUtf8AnywhereInLongAsciiText) {
  for (std::size_t size : {8, 31, 32, 33, 64, 80, 96}) {
    EXPECT_EQ(findInvalidUtf8(std::string(size, 'a')), std::nullopt) << size;
    // Stops one short of the end because the two-byte character placed below needs at + 1 as well.
    for (std::size_t at = 0; at + 1 < size; ++at) {
      SCOPED_TRACE(std::to_string(size) + " at " + std::to_string(at));
      std::string bytes(size, 'a');
      bytes[at] = '\xC0';
      EXPECT_EQ(findInvalidUtf8(bytes), at);
      bytes.replace(at, 2, "\xC3\xA9");
      EXPECT_EQ(findInvalidUtf8(bytes), std::nullopt);
      // Leaves C3 without its second byte. The fault is reported at the lead byte, not at the 'a'
      // that shows it.
      bytes[at + 1] = 'a';
      EXPECT_EQ(findInvalidUtf8(bytes), at);
    }
  }
}

// The check reads the bytes it is given and none after them, wherever the
// blocks it reads at a time end.
TEST(XmlTokenizerTest, ChecksUtf8OnlyInTheBytesGiven) {
  // The FF stands just behind the view's end, so a block read that ran over would find it and
  // report a fault in valid text.
  for (std::size_t size : {0, 7, 8, 63, 64, 65, 128, 136}) {
    const std::string bytes = std::string(size, 'a') + "\xFF";
    EXPECT_EQ(findInvalidUtf8(std::string_view(bytes).substr(0, size)), std::nullopt) << size;
    EXPECT_EQ(findInvalidUtf8(bytes), size) << size;
  }
}

// Tokenizers of one thread share buffers: one made while another reads,
// and one made after another stopped at a fault inside elements, read as
// if they were the first.
TEST(XmlTokenizerTest, ReadsAsAloneBesideAndAfterOtherTokenizers) {
  const std::string outer = "<o a='x&amp;y'><p>t&lt;u</p><q b='1'/></o>";
  const std::string inner = "<i c='&quot;'><j>v&gt;w</j></i>";
  const auto alone = transcript(outer);
  {
    XmlTokenizer reading(outer);
    ASSERT_EQ(reading.next(), XmlEventKind::StartElement);
    EXPECT_THAT(transcript(inner), ElementsAre("start i c=[\"]", "start j", "text [v>w]", "end j", "end i"));
    // The first start tag has already been read, so its line is put back from the lone run before
    // comparing. What follows must be untouched by the inner tokenizer, which was made, run and
    // destroyed in between.
    std::vector<std::string> rest = transcript(reading);
    rest.insert(rest.begin(), alone.front());
    EXPECT_EQ(rest, alone);
  }
  try {
    // Stops at the second y while a and b are still open and a resolved value is in the buffers;
    // none of that may reach the next tokenizer.
    XmlTokenizer stopped("<a x='&lt;'><b><c y='1' y='2'/></b></a>", "xl/a.xml");
    while (stopped.next() != XmlEventKind::EndOfDocument) {
    }
    ADD_FAILURE() << "accepted";
  } catch (const ExcelFormatException&) {
  }
  XmlTokenizer after(inner);
  EXPECT_THAT(transcript(after), ElementsAre("start i c=[\"]", "start j", "text [v>w]", "end j", "end i"));
  EXPECT_EQ(after.depth(), 0u);
}

// Open names are kept one after another over what closed elements left:
// an end tag matches the innermost one exactly, whatever longer or shorter
// names stood there before.
TEST(XmlTokenizerTest, MatchesEndTagsWithTheInnermostOpenName) {
  EXPECT_EQ(transcript("<r><long-name><x/></long-name><ab></ab><abc><a></a></abc></r>").back(), "end r");
  // The wrong end tags are chosen to match leftovers. Once "long" is written over "longname" the
  // bytes still read "longname", so </longnam> differs from the open name only by the recorded
  // length. "abcd" and "abce" have one length and differ in the last letter.
  for (const auto& [xml, reason] : std::vector<std::pair<std::string, std::string>>{
           {"<r><longname></longname><long></longnam></r>", "the end tag </longnam> where </long> belongs"},
           {"<r><bbbb></bbbb><b></bb></r>", "the end tag </bb> where </b> belongs"},
           {"<r><abcd></abcd><abce></abcd></r>", "the end tag </abcd> where </abce> belongs"},
           {"<abc><ab></abc>", "the end tag </abc> where </ab> belongs"},
           {"<r><long></long><lo>", "the element <lo> is not closed"},
       }) {
    SCOPED_TRACE(xml);
    EXPECT_THAT(transcriptOrError([&] { return XmlTokenizer(xml); }).back(), HasSubstr(reason));
  }

  XmlTokenizer tokenizer("<r><rows></rows><row></row></r>");
  // An element must be open first, as textAhead() is empty outside the root.
  ASSERT_EQ(tokenizer.next(), XmlEventKind::StartElement);
  // The lengths are those of the tags passed over: 6 for <rows>, 7 for </rows>, 5 for <row> and 6
  // for </row>.
  tokenizer.enterAhead(6, "rows");
  EXPECT_TRUE(tokenizer.leaveAhead(7, "rows"));
  ASSERT_TRUE(tokenizer.textAhead().starts_with("<row>"));
  tokenizer.enterAhead(5, "row");
  // A refused call must change neither position nor depth. "ro" is too short, "rox" differs in its
  // last letter, and "rows" equals the bytes the closed element left behind, so its length alone
  // rules it out.
  EXPECT_FALSE(tokenizer.leaveAhead(6, "ro"));
  EXPECT_FALSE(tokenizer.leaveAhead(6, "rox"));
  EXPECT_FALSE(tokenizer.leaveAhead(6, "rows"));
  EXPECT_EQ(tokenizer.depth(), 2u);
  EXPECT_TRUE(tokenizer.leaveAhead(6, "row"));
  EXPECT_EQ(tokenizer.next(), XmlEventKind::EndElement);
  EXPECT_EQ(tokenizer.name(), "r");
}

TEST(XmlTokenizerTest, ReadsDeepNestingWithoutRecursion) {
  // A reader that called itself for each level would need 200000 nested calls here; open elements
  // are kept in growing buffers instead.
  const int depth = 200000;
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<r>";
  xml += "x";
  for (int i = 0; i < depth; ++i) xml += "</r>";
  XmlTokenizer tokenizer(xml);
  std::size_t deepest = 0;
  while (tokenizer.next() != XmlEventKind::EndOfDocument) deepest = std::max(deepest, tokenizer.depth());
  EXPECT_EQ(deepest, static_cast<std::size_t>(depth));
}

TEST(XmlEventWriterTest, WritesStartTagsThatReadBackTheSame) {
  const std::string xml = "<r a=\"x&amp;y&lt;&quot;\" b='it&apos;s &gt;'/>";
  XmlTokenizer tokenizer(xml);
  ASSERT_EQ(tokenizer.next(), XmlEventKind::StartElement);
  std::string out;
  // Writes from the tokenizer's current event, so it has to run before next() is called again.
  appendStartTag(out, tokenizer);
  appendEscapedText(out, "a & b < c > d\r\n");
  appendEndTag(out, "r:x");
  // A CR as a reference, which reads back as a CR.
  EXPECT_EQ(out, "<r a=\"x&amp;y&lt;&quot;\" b=\"it's &gt;\"/>a &amp; b &lt; c &gt; d&#13;\n</r:x>");
  // Cuts out the start tag alone, as the text and the unmatched end tag after it would not be
  // well-formed inside w. The first "/>" is the tag's own end, since the writer escapes '>' in
  // values.
  EXPECT_THAT(transcript("<w>" + out.substr(0, out.find("/>") + 2) + "</w>"),
              ElementsAre("start w", "start r a=[x&y<\"] b=[it's >] /", "end w"));
}

}  // namespace
}  // namespace qv::spreadsheet
