#include "spreadsheet/xlsx/sheet_part_stream.h"

#include "spreadsheet/zip/zip_test_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::spreadsheet {
namespace {

using testing::TestZipBuilder;

// What a stream hands on of a part: the layout, the sheet data's content
// and the text left for the document.
struct Reading {
  SheetPartStream::Layout layout;
  std::string content;
  std::string documentText;
  bool operator==(const Reading&) const = default;
};

Reading readWhole(SheetPartStream& part) {
  Reading reading{part.open(), "", ""};
  for (std::string_view piece = part.nextData(); !piece.empty(); piece = part.nextData()) reading.content += piece;
  part.finish();
  reading.documentText = part.documentText();
  return reading;
}

// Parts of one reader share the stream's strings from one part to the
// next; a stream opened while another one still uses them reads as well,
// and the next part after both finds them cleared.
TEST(SheetPartStreamTest, StreamsSharingBuffersReadAsStreamsOfTheirOwn) {
  const std::string big(70'000, 'x');
  const std::vector<std::string> parts = {
      "<worksheet><sheetData><row r=\"1\"/></sheetData><pageMargins left=\"1\"/></worksheet>",
      "<x:worksheet xmlns:x=\"urn:main\"><x:sheetData>" + big + "</x:sheetData><x:cols/></x:worksheet>",
      "<worksheet><sheetData/></worksheet>",
      "<worksheet><dimension ref=\"" + big + "\"/><sheetData>1</sheetData></worksheet>",
  };
  TestZipBuilder builder;
  for (std::size_t i = 0; i < parts.size(); ++i) builder.add("p" + std::to_string(i), parts[i]);
  ZipArchive archive = ZipArchive::open(builder.build());
  auto alone = [&](std::size_t i) {
    ZipEntryReader bytes(archive, *archive.find("p" + std::to_string(i)));
    SheetPartStream::Buffers buffers;
    SheetPartStream part(bytes, buffers);
    return readWhole(part);
  };

  SheetPartStream::Buffers shared;
  for (std::size_t outer = 0; outer < parts.size(); ++outer) {
    ZipEntryReader outerBytes(archive, *archive.find("p" + std::to_string(outer)));
    SheetPartStream outerPart(outerBytes, shared);
    ASSERT_EQ(outerPart.open(), alone(outer).layout);
    for (std::size_t inner = 0; inner < parts.size(); ++inner) {
      ZipEntryReader innerBytes(archive, *archive.find("p" + std::to_string(inner)));
      SheetPartStream innerPart(innerBytes, shared);
      EXPECT_EQ(readWhole(innerPart), alone(inner)) << outer << " then " << inner;
    }
    Reading rest{alone(outer).layout, "", ""};
    for (std::string_view piece = outerPart.nextData(); !piece.empty(); piece = outerPart.nextData())
      rest.content += piece;
    outerPart.finish();
    rest.documentText = outerPart.documentText();
    EXPECT_EQ(rest, alone(outer)) << outer;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    ZipEntryReader bytes(archive, *archive.find("p" + std::to_string(i)));
    SheetPartStream part(bytes, shared);
    EXPECT_EQ(readWhole(part), alone(i)) << "after, " << i;
  }
}

// One part read by a stream with strings of its own; a stored entry's
// pieces are cut exactly a chunk apart.
struct OnePart {
  explicit OnePart(const std::string& text, std::uint16_t method = 0)
      : archive(ZipArchive::open(TestZipBuilder().add("p", text, method).build())),
        bytes(archive, *archive.find("p")),
        part(bytes, buffers) {}
  ZipArchive archive;
  ZipEntryReader bytes;
  SheetPartStream::Buffers buffers;
  SheetPartStream part;
};

Reading readStored(const std::string& before, const std::string& content, const std::string& endTag,
                   const std::string& after) {
  OnePart stored(before + content + endTag + after);
  Reading reading = readWhole(stored.part);
  EXPECT_FALSE(stored.part.endTagMissing());
  EXPECT_FALSE(stored.part.hasEncodingFault());
  return reading;
}

// The end tag, with a prefix or without, is found wherever the pieces cut
// it, also after a start of it that does not go on.
TEST(SheetPartStreamTest, EndTagCutAtEveryByteBetweenPiecesIsFound) {
  for (const std::string prefix : {"", "x:"}) {
    const std::string root = "<" + prefix + "worksheet" + (prefix.empty() ? "" : " xmlns:x=\"urn:main\"") + ">";
    const std::string before = root + "<" + prefix + "sheetData>";
    const std::string endTag = "</" + prefix + "sheetData>";
    const std::string after = "<" + prefix + "cols/></" + prefix + "worksheet>";
    const std::string document = root + "<" + prefix + "sheetData/>" + after;
    for (const std::string& nearMiss : {std::string(), endTag.substr(0, endTag.size() - 1)}) {
      for (std::size_t cut = 0; cut <= endTag.size(); ++cut) {
        SCOPED_TRACE(prefix + nearMiss + " cut " + std::to_string(cut));
        std::string content(2 * ZipDecompressor::kChunkSize - before.size() - cut - nearMiss.size(), 'c');
        content += nearMiss;
        EXPECT_EQ(readStored(before, content, endTag, after),
                  (Reading{SheetPartStream::Layout::SheetData, content, document}));
      }
    }
  }
}

// A character of several bytes that a piece boundary or the bytes held
// back for the end tag cut is checked whole: valid, it passes; left
// unfinished, it fails as in a whole text.
TEST(SheetPartStreamTest, CharacterCutBetweenPiecesIsCheckedWhole) {
  const std::string before = "<worksheet><sheetData>", after = "</worksheet>";
  const std::string character = "\xF0\x9F\x98\x80";
  for (std::size_t end = ZipDecompressor::kChunkSize - 14; end <= ZipDecompressor::kChunkSize + 3; ++end) {
    SCOPED_TRACE(end);
    std::string content = std::string(end - before.size(), 'c') + character + std::string(40, 'c');
    EXPECT_EQ(readStored(before, content, "</sheetData>", after).content, content);

    std::string cutShort = std::string(end - before.size(), 'c') + character.substr(0, 3) + "</sheetData>";
    OnePart stored(before + cutShort + after);
    SheetPartStream& part = stored.part;
    part.open();
    EXPECT_THROW(
        {
          while (!part.nextData().empty()) {
          }
        },
        SheetPartStream::EncodingFault);
    part.finish();
    EXPECT_TRUE(part.hasEncodingFault());
    EXPECT_FALSE(part.endTagMissing());
  }
}

TEST(SheetPartStreamTest, EndTagMissingIsToldAtThePartsEnd) {
  const std::string before = "<worksheet><sheetData>";
  for (const std::string end : {"", "</sheetData", "</sheetDat>", "</sheetData >"}) {
    SCOPED_TRACE(end);
    const std::string content = std::string(ZipDecompressor::kChunkSize + 100, 'c') + end;
    OnePart deflated(before + content, 8);
    Reading reading = readWhole(deflated.part);
    EXPECT_TRUE(deflated.part.endTagMissing());
    EXPECT_TRUE(content.starts_with(reading.content));
  }
}

}  // namespace
}  // namespace qv::spreadsheet
