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

}  // namespace
}  // namespace qv::spreadsheet
