/*
 * Checks how shared string items become table entries, styled text, lookup keys and markup. Except
 * in the last case, a short item list is parsed straight into a table and its entries are examined
 * by position. Run properties are interpreted later, when an entry is made into styled text, so a
 * bad size surfaces there and not during the read. The last case goes through a whole package,
 * where decoding the workbook reads the strings and a failure names a byte offset within the part.
 */
#include "spreadsheet/xlsx/shared_strings.h"
#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/test_package.h"
#include "spreadsheet/xlsx/xlsx_reader.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

// The joined markup is a temporary that ends with the call, so entries examined afterwards rest on
// what the table itself holds.
std::unique_ptr<SharedStringTable> read(const std::string& items) {
  auto table = std::make_unique<SharedStringTable>();
  readSharedStringItems("<sst>" + items + "</sst>", *table, "xl/sharedStrings.xml");
  return table;
}

TEST(SharedStringsTest, PlainItems) {
  auto table = read(
      "<si/><si><t></t></si><si><t xml:space=\"default\">  a &amp; b  </t></si><si><t>dup</t></si>"
      "<si><t>dup</t></si><si><t>x</t><rPh><t>phonetic</t></rPh></si><si><t><![CDATA[hidden]]></t></si>"
      "<x:si><x:t>prefixed</x:t></x:si>");
  // Eight items go in and seven come out: the last one carries a namespace prefix and is not taken
  // as an item.
  ASSERT_EQ(table->size(), 7u);
  EXPECT_EQ((*table)[0].text(), "");
  EXPECT_EQ((*table)[1].text(), "");
  EXPECT_EQ((*table)[2].text(), "  a & b  ");
  EXPECT_EQ((*table)[3], (*table)[4]);
  // Equal items keep their own positions, 3 and 4, and the key leads to the first of them.
  EXPECT_EQ(table->positionOfKey("dup"), 3u);
  EXPECT_EQ((*table)[5].text(), "x");
  // CDATA content does not count as the item's text, yet the item still takes up its position, so
  // later positions do not shift.
  EXPECT_EQ((*table)[6].text(), "");
  EXPECT_FALSE((*table)[2].rich());
  EXPECT_EQ(toStyledText((*table)[2]), StyledText("  a & b  "));
}

TEST(SharedStringsTest, RichItemsGiveStyledRuns) {
  auto table = read(
      "<si><r><rPr><b val=\"0\"/><sz val=\"10.5\"/><u val=\"none\"/><color theme=\"1\"/><rFont val=\"Arial\"/></rPr>"
      "<t>plain </t></r><r><rPr><b/><i val=\"false\"/><color rgb=\"FFFF0000\"/></rPr><t>bold\r\nline</t></r>"
      "<rPh><t>ph</t></rPh></si>"
      "<si><t>own</t><r><t xml:space=\"preserve\"> run</t></r></si>");
  ASSERT_EQ(table->size(), 2u);
  const SharedStringEntry& entry = (*table)[0];
  EXPECT_TRUE(entry.rich());
  EXPECT_EQ(entry.text(), "plain bold\nline");

  StyledText text = toStyledText(entry);
  // No t element stands directly under this si, so the entry has runs but no text of its own.
  EXPECT_FALSE(text.text);
  ASSERT_TRUE(text.runs);
  ASSERT_EQ(text.runs->size(), 2u);
  const StyledText& first = (*text.runs)[0];
  EXPECT_EQ(first.text, "plain ");
  EXPECT_FALSE(first.style->bold);
  // The size 10.5 loses its fraction.
  EXPECT_EQ(first.style->fontSize, 10);
  EXPECT_EQ(first.style->underline, Underline::Single);
  EXPECT_EQ(first.style->fontColor.color(), SheetColor::black());
  EXPECT_EQ(first.style->fontFamily, "Arial");
  const StyledText& second = (*text.runs)[1];
  EXPECT_EQ(second.text, "bold\nline") << "line ends read as XML has them";
  EXPECT_TRUE(second.style->bold);
  EXPECT_FALSE(second.style->italic);
  EXPECT_EQ(second.style->fontColor.hex(), "FFFF0000");

  StyledText mixed = toStyledText((*table)[1]);
  EXPECT_EQ(mixed.text, "own");
  EXPECT_EQ(mixed.toString(), "own run");
  // A rich entry is keyed by its markup, not by its text.
  EXPECT_FALSE(table->positionOfKey("own run"));
  EXPECT_EQ(table->positionOfKey(sharedStringMarkup((*table)[1])), 1u);
}

// One text filled with each entry in turn holds what the entry gives,
// whatever the one before left in it.
TEST(SharedStringsTest, TextsFilledInTurnAreTheEntriesOwn) {
  auto table = read(
      "<si><t>a text longer than the short string room</t></si><si><r><rPr><b/></rPr><t>bold</t></r></si>"
      "<si><t>b</t></si><si><t>own</t><r><t> run</t></r></si><si/>");
  const SharedStringTexts texts(*table);
  StyledText filled;
  // The order moves between plain and rich entries in both directions, and from the long text at 0
  // to the empty one at 4, so runs or text left over from the entry before would show.
  for (std::uint32_t position : {0u, 1u, 2u, 3u, 0u, 4u, 1u, 2u}) {
    texts.fillText(position, filled);
    EXPECT_EQ(filled, toStyledText((*table)[position])) << position;
    EXPECT_EQ(filled.runs.has_value(), (*table)[position].rich()) << position;
  }
}

TEST(SharedStringsTest, RunSizeThatIsNoNumberFailsWhenStyled) {
  auto table = read("<si><r><rPr><sz/></rPr><t>a</t></r></si>");
  // Reading the item succeeds even though sz has no val; the size is parsed when the entry is
  // styled, so the failure comes from this call.
  EXPECT_THROW(toStyledText((*table)[0]), NumberFormatError);
}

TEST(SharedStringsTest, MalformedRichMarkupFailsTheWorkbook) {
  EXPECT_THROW(read("<si><r><t>a</t></r><r><x></r></si>"), ExcelFormatException);
}

TEST(SharedStringsTest, PlainEntryElementAndEscaping) {
  auto table = read("<si><t>a&lt;b</t></si>");
  SharedStringEntry& entry = (*table)[0];
  EXPECT_FALSE(entry.hasElement());
  pugi::xml_node element = table->elementAt(0);
  EXPECT_STREQ(element.name(), "si");
  // The source t has no xml:space; the element built for a plain entry gains it, which keeps
  // leading and trailing blanks meaningful.
  EXPECT_STREQ(element.child("t").attribute("xml:space").value(), "preserve");
  EXPECT_STREQ(element.child("t").text().get(), "a<b");
  // A second request gives the same node and does not build another.
  EXPECT_EQ(table->elementAt(0), element);
  EXPECT_EQ(sharedStringMarkup(entry), "<si><t xml:space=\"preserve\">a&lt;b</t></si>");
  // The control character 0x01 is dropped while the tab stays.
  EXPECT_EQ(escapeXmlText(std::string("a\x01\tb&\"'>", 8)), "a\tb&amp;&quot;&apos;&gt;");
}

// Items "text 0" to "text count-1": many pieces of the inflated part.
std::string numberedItems(int count) {
  std::string items;
  for (int i = 0; i < count; ++i) items += "<si><t>text " + std::to_string(i) + "</t></si>";
  return items;
}

// Gives the message of the failure, or "no failure", so that an unexpected success shows up as a
// plain text mismatch.
std::string decodeFailure(const std::string& sharedStrings) {
  testing::TestPackage package;
  package.sheet("S", testing::worksheetXml("")).part("xl/sharedStrings.xml", sharedStrings);
  try {
    decodeWorkbook(package.build());
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

TEST(SharedStringsTest, APartOfManyPiecesStreamsAndFailsAsIfReadWhole) {
  testing::TestPackage package;
  package.sheet("S", testing::worksheetXml(""))
      .part("xl/sharedStrings.xml", testing::sharedStringsXml(numberedItems(20000)));
  auto workbook = decodeWorkbook(package.build());
  const SharedStringTable& table = xlsxReaderOf(*workbook).sharedStrings;
  ASSERT_EQ(table.size(), 20000u);
  EXPECT_EQ(table[19999].text(), "text 19999");
  EXPECT_EQ(table.positionOfKey("text 12345"), 12345u);

  // Malformed UTF-8 late in the part is reported before a malformed item
  // early in it, as the whole text is checked before it is read.
  std::string items = "<si><r><t>a</t></r><r><x></r></si>" + numberedItems(20000);
  // 0xC3 opens a two-byte UTF-8 sequence, and "(" cannot continue it. The byte occurs once in the
  // part, so find gives the expected offset.
  std::string part = testing::sharedStringsXml(items + "<si><t>\xC3(</t></si>");
  EXPECT_EQ(decodeFailure(part),
            "ExcelFormatException: The data is not valid UTF-8: malformed byte sequence at offset " +
                std::to_string(part.find('\xC3')) + ". (part: xl/sharedStrings.xml)");
  // The length 17 is spelled out because a string made from the bare literal would end at its NUL.
  std::string nul = testing::sharedStringsXml(items + std::string("<si><t>\0</t></si>", 17));
  EXPECT_EQ(decodeFailure(nul), "ExcelFormatException: Malformed XML at byte " + std::to_string(nul.find('\0')) +
                                    ": a NUL character. (part: xl/sharedStrings.xml)");
  // Without the bad bytes the early item does fail by itself, which shows that the two messages
  // above really took precedence over it.
  EXPECT_NE(decodeFailure(testing::sharedStringsXml(items)).find("Malformed XML"), std::string::npos);
}

}  // namespace
}  // namespace qv::spreadsheet
