/*
 * Checks that shared string items come out the same whether their markup arrives whole or cut in
 * two, and tests the direct reader on its own. cutPart lays out a case's markups with wide blanks
 * between them, CutText hands the text out in pieces, and readItems flattens the resulting table
 * and any failure into strings. The uncut run is the baseline that the cut runs are compared with.
 */
#include "spreadsheet/xlsx/plain_shared_string.h"
#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/xml/xml_tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::spreadsheet {
namespace {

// The tokenizer reads on once it holds this much; a piece boundary further
// on cuts whatever markup it falls in.
constexpr std::size_t kGatheringBytes = 4096;

// A part's text handed out in pieces that end at the given offsets.
class CutText : public XmlTextSource {
 public:
  // The end of the text is added as the last cut, so the final piece reaches it. Cuts must ascend
  // and differ, since two equal ones would give an empty piece, which is also how next() signals
  // the end.
  CutText(std::string text, std::vector<std::size_t> cuts) : m_text(std::move(text)), m_cuts(std::move(cuts)) {
    m_cuts.push_back(m_text.size());
  }
  std::string_view next() override {
    if (m_cut == m_cuts.size()) return {};
    const std::size_t from = m_cut == 0 ? 0 : m_cuts[m_cut - 1];
    // With text "abcdef" and a cut at 2 the pieces are "ab" and "cdef". They are views into
    // m_text, so they hold only while this object lives.
    return std::string_view(m_text).substr(from, m_cuts[m_cut++] - from);
  }

 private:
  std::string m_text;
  std::vector<std::size_t> m_cuts;
  std::size_t m_cut = 0;
};

// The markups (the root's start tag first), each after the first behind a
// gathering's worth of blanks and cut after its first cut bytes.
CutText cutPart(const std::vector<std::string>& markups, std::size_t cut) {
  std::string text = markups.front();
  std::vector<std::size_t> cuts;
  for (std::size_t i = 1; i < markups.size(); ++i) {
    text += std::string(kGatheringBytes, ' ');
    // A markup no longer than cut stays whole, so a cut as long as the longest markup splits
    // nothing. After "<sst>" and the blanks the first item starts at 4101, and a cut of 3 falls at
    // 4104.
    if (cut < markups[i].size()) cuts.push_back(text.size() + cut);
    text += markups[i];
  }
  return CutText(std::move(text), std::move(cuts));
}

// Every entry's text, kind and markup key, and the failure that ended the
// reading.
std::vector<std::string> readItems(CutText part) {
  // The part is taken by value because reading uses it up. Entries stored before a failure are
  // listed after its message, so a run must match in how far it got as well as in how it failed.
  SharedStringTable table;
  std::vector<std::string> outcome;
  try {
    readSharedStringItems(part, table, "xl/sharedStrings.xml");
  } catch (const std::exception& error) {
    outcome.push_back(std::string("failed: ") + error.what());
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SharedStringEntry& entry = table[i];
    outcome.push_back(std::string(entry.text()) + (entry.rich() ? " rich " : " plain ") + sharedStringMarkup(entry));
  }
  return outcome;
}

// Each case's items read straight from the text and, cut at each place in
// turn, through the events: the entries and failures are the same.
TEST(PlainSharedStringTest, ItemsReadFromTheTextAsThroughTheEvents) {
  // The cases run from plain items with escapes and line ends, through near misses such as
  // references, CDATA and stray blanks, to runs, phonetic text, nested items and prefixed names.
  // The last ones are broken: a wrong end tag, an item after the root, a bare '<', an unknown
  // entity and a root left open.
  const std::vector<std::vector<std::string>> cases = {
      {"<sst>", "<si><t>plain</t></si>", "<si><t xml:space=\"preserve\"> kept </t></si>", "<si><t></t></si>", "<si/>",
       "<si><t>a_x0041_b_x005f_</t></si>", "<si><t>under_score_</t></si>", "<si><t>\r\n\t</t></si>",
       "<si><t>caf\xC3\xA9 \xE2\x82\xAC > ]]></t></si>", "<si><t>12345678901234567890123456789</t></si>", "</sst>"},
      {"<sst>", "<si><t>a&amp;b</t></si>", "<si><t>&#x41;</t></si>", "<si><t><![CDATA[<c>]]></t></si>",
       "<si><t>a<!--c-->b</t></si>", "<si><t>a<?p?>b</t></si>", "<si><t xml:space='preserve'>q</t></si>",
       "<si ><t>s</t></si>", "<si><t >s</t></si>", "<si><t>s</t ></si>", "<si><t>s</t></si >",
       "<si><t xml:space=\"default\">d</t></si>", "<si><t xml:space=\"preserve\" x=\"1\">e</t></si>", "</sst>"},
      {"<sst>", "<si><t>x</t><rPh><t>p</t></rPh></si>", "<si><r><t>r</t></r></si>",
       "<si><t>own</t><r><rPr><b/></rPr><t>run</t></r></si>", "<si><t>a</t><t>b</t></si>", "<si><x:t>n</x:t></si>",
       "<x:si><t>m</t></x:si>", "<si><t>after</t></si>", "</sst>"},
      {"<sst>", "<si><rPh><si><t>in</t></si></rPh></si>", "<si><rPh><si></si><si><t>ph</t></si></rPh></si>",
       "<si><t><si></si><si><t>y</t></si></t></si>", "<si><r><si><t>z</t></si></r></si>",
       "<other><si><t>deep</t></si></other>", "</sst>"},
      {"<x:sst xmlns:x=\"urn:x\">", "<si><t>unprefixed</t></si>", "<x:si><x:t>prefixed</x:t></x:si>", "</x:sst>"},
      {"<sst>", "<si><t>a</t></si>", "<si><t>b</t></sj>", "</sst>"},
      {"<sst>", "<si><t>a</t></si>", "<si><t>b</t></si>", "</sst>", "<si><t>c</t></si>"},
      {"<sst>", "<si><t>a</t></si>", "<si><t>b<</t></si>", "</sst>"},
      {"<sst>", "<si><t>a</t></si>", "<si><t>b&bad;</t></si>", "</sst>"},
      {"<sst>", "<si><t>a</t></si>", "<si><t>b</t></si>"},
  };
  for (const std::vector<std::string>& markups : cases) {
    // The first markup is only the root's start tag, so the second one names the case.
    SCOPED_TRACE(markups[1]);
    std::size_t longest = 0;
    for (const std::string& markup : markups) longest = std::max(longest, markup.size());
    const std::vector<std::string> whole = readItems(cutPart(markups, longest));
    // Starts at 1, as a cut of 0 would fall before the markup and split nothing inside it.
    for (std::size_t cut = 1; cut < longest; ++cut) {
      SCOPED_TRACE(cut);
      EXPECT_EQ(readItems(cutPart(markups, cut)), whole);
    }
  }
}

TEST(PlainSharedStringTest, ReadsOnlyWholePlainItems) {
  PlainSharedString item;
  ASSERT_TRUE(readPlainSharedString("<si><t>a_b c</t></si><si>", item));
  EXPECT_EQ(item.text, "a_b c");
  EXPECT_TRUE(item.underscore);
  // Seven bytes of start tags, five of text and nine of end tags; the "<si>" that follows is not
  // counted.
  EXPECT_EQ(item.length, 21u);
  ASSERT_TRUE(readPlainSharedString("<si><t xml:space=\"preserve\"> 12345678 </t></si>", item));
  EXPECT_EQ(item.text, " 12345678 ");
  EXPECT_FALSE(item.underscore);
  // At 16 bytes this is the shortest markup the reader accepts.
  ASSERT_TRUE(readPlainSharedString("<si><t></t></si>", item));
  EXPECT_EQ(item.text, "");

  const std::string plain = "<si><t xml:space=\"preserve\">text</t></si>";
  // Runs over each proper prefix, from 0 to 40 of the 41 bytes, since an item cut short must be
  // refused rather than read in part.
  for (std::size_t end = 0; end < plain.size(); ++end)
    EXPECT_FALSE(readPlainSharedString(plain.substr(0, end), item)) << end;
  // Most of these are well-formed, and refusal only means that the direct reader doesn't take
  // them: it wants the exact bytes of the plain form, so a blank in an end tag or one capital in
  // "preserve" is enough.
  for (const char* other :
       {"<si><t>a&amp;</t></si>", "<si><t>a<b/></t></si>", "<si><t>a</t></si >", "<si><t>a</t> </si>",
        "<si><tx>a</tx></si>", "<si><t xml:space=\"preserve\"/></si>", "<si/>", "<si><t/></si>",
        "<si><t xml:space=\"preservE\">a</t></si>", "<si><r><t>a</t></r></si>"}) {
    EXPECT_FALSE(readPlainSharedString(other, item)) << other;
  }
}

}  // namespace
}  // namespace qv::spreadsheet
