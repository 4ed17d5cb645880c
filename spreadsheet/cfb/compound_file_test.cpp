/*
 * Builds small compound files in memory with buildCfb, damages chosen header words, FAT links or
 * directory bytes, and checks what openCompoundFile and readCompoundStream make of them. The tests
 * go through failureOf when they expect a refusal's message and through streamOf when they expect
 * content. Where a test needs a state that is easier to set after parsing, it opens the file first
 * and edits the CompoundFile itself.
 */
#include "spreadsheet/cfb/compound_file.h"

#include "spreadsheet/cfb/cfb_test_builder.h"
#include "spreadsheet/model/spreadsheet_exception.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::buildCfb;
using testing::BuiltCfb;
using testing::CfbLayout;

// The period of 23 does not divide the sector size, so neighbouring sectors differ and a swapped
// one shows up: 512 % 23 is 6, so with seed 'a' the second sector starts with 'g'.
std::string patterned(std::size_t size, char seed = 'a') {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(seed + i % 23);
  return text;
}

// Runs both opening and reading, so the message may come from either step. A stream that is not
// found also gives "no failure", since that is an empty result and not an exception.
std::string failureOf(std::string_view bytes, std::string_view stream = "Workbook") {
  try {
    CompoundFile file = openCompoundFile(bytes);
    readCompoundStream(file, stream);
  } catch (const ExcelFormatException& error) {
    EXPECT_FALSE(error.part().has_value());
    return error.message();
  }
  return "no failure";
}

// Returns an owned copy, because a stream held as a copy dies with the local CompoundStream. An
// absent stream stays distinct from an empty one.
std::optional<std::string> streamOf(const std::string& bytes, std::string_view name) {
  CompoundFile file = openCompoundFile(bytes);
  std::optional<CompoundStream> stream = readCompoundStream(file, name);
  if (!stream) return std::nullopt;
  return std::string(stream->bytes());
}

TEST(CompoundFileSignature, OnlyTheEightSignatureBytesCount) {
  BuiltCfb built = buildCfb({.entries = {{"Workbook", "x"}}});
  EXPECT_TRUE(isCompoundFile(built.bytes));
  EXPECT_TRUE(isCompoundFile(built.bytes.substr(0, 8)));
  EXPECT_FALSE(isCompoundFile(built.bytes.substr(0, 7)));
  // Flips one bit in each signature byte in turn, so a comparison that skipped a byte would be
  // caught, and the index tells which.
  for (int i = 0; i < 8; ++i) {
    std::string changed = built.bytes.substr(0, 8);
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    EXPECT_FALSE(isCompoundFile(changed)) << i;
  }
}

TEST(CompoundFileHeader, RefusesShortFilesAndOddSectorSizes) {
  BuiltCfb built = buildCfb({.entries = {{"Workbook", "x"}}});
  EXPECT_EQ(failureOf(built.bytes.substr(0, 8)), "Compound file is truncated.");
  // One byte short of the 512-byte header.
  EXPECT_EQ(failureOf(built.bytes.substr(0, 511)), "Compound file is truncated.");

  std::string shifted = built.bytes;
  shifted[30] = 10;
  EXPECT_EQ(failureOf(shifted), "Compound file has an invalid sector size (shift 10).");

  // 4096-byte sectors in a 600-byte file: the header passes, the first FAT
  // sector does not lie inside the file.
  std::string small = built.bytes.substr(0, 512);
  small[30] = 12;
  small.resize(600, '\0');
  BuiltCfb header{.bytes = small};
  // Offset 76 holds the first FAT sector number. Sector 0 starts one sector size into the file, at
  // 4096, which is past the 600 bytes.
  header.putWord(76, 0);
  EXPECT_EQ(failureOf(header.bytes), "Compound file sector 0 is out of range.");
}

TEST(CompoundFileHeader, RefusesAMiniCutoffBeyondTheFormatsOwn) {
  // A huge cutoff would send a stream of any size through the mini stream.
  BuiltCfb built = buildCfb({.entries = {{"Workbook", patterned(5000)}}});
  // Offset 56 holds the cutoff, normally 4096.
  built.putWord(56, 0xFFFFFFFF);
  EXPECT_EQ(failureOf(built.bytes), "Compound file has an invalid mini stream cutoff (4294967295).");
}

TEST(CompoundFileStreams, CutoffDecidesMiniOrRegularSectors) {
  for (unsigned shift : {9u, 12u}) {
    BuiltCfb built =
        buildCfb({.sectorShift = shift, .entries = {{"Small", patterned(4095, 'A')}, {"Large", patterned(4096, 'b')}}});
    // 4095 is just below the cutoff and goes to the mini stream, so the builder records no regular
    // start sector; 4096 equals the cutoff and already counts as large.
    EXPECT_FALSE(built.startSectors.contains("Small"));
    EXPECT_TRUE(built.startSectors.contains("Large"));
    EXPECT_EQ(streamOf(built.bytes, "Small"), patterned(4095, 'A')) << shift;
    EXPECT_EQ(streamOf(built.bytes, "Large"), patterned(4096, 'b')) << shift;
  }
}

TEST(CompoundFileStreams, NamesMatchIgnoringCaseAndOnlyStreamsCount) {
  BuiltCfb built = buildCfb(
      {.entries = {
           {"Workbook", "", 1}, {"Workbook", "first"}, {"WORKBOOK", "second"}, {"Empty", ""}, {"Ignored", "zero", 0}}});
  // The storage of the same name comes first but is passed over by its type, and of the two
  // streams that match without case the earlier one wins.
  EXPECT_EQ(streamOf(built.bytes, "WORKBOOK"), "first");
  EXPECT_EQ(streamOf(built.bytes, "workbook"), "first");
  // An empty stream exists, so the answer is an empty string and not nullopt.
  EXPECT_EQ(streamOf(built.bytes, "Empty"), "");
  EXPECT_EQ(streamOf(built.bytes, "Ignored"), std::nullopt);
  EXPECT_EQ(streamOf(built.bytes, "Book"), std::nullopt);
}

TEST(CompoundFileStreams, EntriesWithOddNameLengthsAreSkipped) {
  BuiltCfb built = buildCfb({.entries = {{"Workbook", "named"}}});
  std::size_t entry = built.sectorOffset(built.word(48)) + 128;  // after the root entry
  ASSERT_EQ(built.bytes[entry], 'W');
  // Offset 64 of an entry is the name's length in bytes with its two-byte terminator. 0 and 1 are
  // too short for the terminator, and 66 exceeds the 64-byte name field.
  for (std::uint32_t length : {0u, 1u, 66u}) {
    BuiltCfb changed = built;
    changed.bytes[entry + 64] = static_cast<char>(length);
    EXPECT_EQ(streamOf(changed.bytes, "Workbook"), std::nullopt) << length;
  }
  BuiltCfb odd = built;
  odd.bytes[entry + 64] = 5;  // code units below offset 3: "Wo"
  EXPECT_EQ(streamOf(odd.bytes, "wo"), "named");
}

TEST(CompoundFileStreams, SectorsOutOfOrderAreGathered) {
  // The last run of adjacent sectors ends with the stream, on a sector's
  // end or inside one.
  for (std::size_t size : {std::size_t{8 * 512}, std::size_t{9 * 512 - 100}}) {
    std::string content = patterned(size);
    BuiltCfb built = buildCfb({.entries = {{"Workbook", content}}});
    std::uint32_t s = built.startSectors.at("Workbook");
    // The chain becomes s, s+2, s+1, s+3 and onwards, which makes four runs: three single sectors
    // and the rest. Both sizes are at least 4096, so the stream lies in regular sectors; the
    // second ends 412 bytes into its ninth sector.
    built.setFatEntry(s, s + 2);
    built.setFatEntry(s + 2, s + 1);
    built.setFatEntry(s + 1, s + 3);
    auto sectors = [&](std::size_t first, std::size_t count) { return content.substr(512 * first, 512 * count); };
    EXPECT_EQ(streamOf(built.bytes, "Workbook"),
              sectors(0, 1) + sectors(2, 1) + sectors(1, 1) + content.substr(512 * 3))
        << size;
  }
}

TEST(CompoundFileChains, ACycleFailsAndFreeSectorEndsAChain) {
  BuiltCfb built = buildCfb({.entries = {{"Workbook", patterned(4 * 512 + 4096)}}});
  std::uint32_t start = built.startSectors.at("Workbook");
  BuiltCfb cyclic = built;
  // The stream has twelve sectors, and the fourth now leads back to the second, so the walk would
  // repeat sectors 1 to 3 for ever.
  cyclic.setFatEntry(start + 3, start + 1);
  EXPECT_EQ(failureOf(cyclic.bytes), "Compound file sector chain is cyclic.");

  BuiltCfb freeEnd = buildCfb({.entries = {{"Workbook", patterned(4096)}}});
  // 4096 bytes fill eight sectors, so start + 7 is the last one. Its link is read only after all
  // the content is covered.
  freeEnd.setFatEntry(freeEnd.startSectors.at("Workbook") + 7, testing::kFreeSector);
  EXPECT_EQ(streamOf(freeEnd.bytes, "Workbook"), patterned(4096));
}

TEST(CompoundFileChains, CyclicDifatAndMiniFatWalksEnd) {
  BuiltCfb built = buildCfb({.entries = {{"Workbook", patterned(100)}}});
  BuiltCfb difat = built;
  // One DIFAT sector whose next pointer names itself, announced as 2^32-1.
  std::uint32_t self = built.fatSectors[0];
  // Offset 68 names the first DIFAT sector and 72 their number; the last word of a 512-byte DIFAT
  // sector, at 508, links to the next. With so large a count, the cycle check has to end the walk.
  difat.putWord(68, self);
  difat.putWord(72, 0xFFFFFFFF);
  difat.putWord(difat.sectorOffset(self) + 508, self);
  EXPECT_EQ(failureOf(difat.bytes), "Compound file sector chain is cyclic.");

  BuiltCfb mini = built;
  // Offsets 60 and 64 are the mini FAT's first sector and sector count. The 100-byte stream lies
  // below the cutoff, so the file has a mini FAT to damage.
  std::uint32_t miniFatSector = mini.word(60);
  mini.setFatEntry(miniFatSector, miniFatSector);
  mini.putWord(64, 0xFFFFFFFF);
  EXPECT_EQ(failureOf(mini.bytes), "Compound file sector chain is cyclic.");
}

TEST(CompoundFileChains, ShortChainsAndCutFilesFail) {
  BuiltCfb built = buildCfb({.entries = {{"Workbook", patterned(5000)}}});
  std::uint32_t start = built.startSectors.at("Workbook");
  BuiltCfb cut = built;
  // 5000 bytes need ten sectors, but the chain now ends after three, which hold 1536 bytes.
  cut.setFatEntry(start + 2, testing::kEndOfChain);
  EXPECT_EQ(failureOf(cut.bytes), "Compound file stream is truncated.");

  // A size of 4 GiB - 1 on a one-sector chain fails before any allocation.
  BuiltCfb huge = buildCfb({.entries = {{"Workbook", patterned(4096)}}});
  huge.setFatEntry(huge.startSectors.at("Workbook"), testing::kEndOfChain);
  CompoundFile file = openCompoundFile(huge.bytes);
  // The size is changed in the parsed entry, so the test first makes sure that the last entry is
  // the stream.
  ASSERT_EQ(file.directory.back().name, "Workbook");
  file.directory.back().streamSize = 0xFFFFFFFF;
  EXPECT_THROW(readCompoundStream(file, "Workbook"), ExcelFormatException);

  // A file cut inside its last sector: that sector is out of range.
  std::string partial = built.bytes.substr(0, built.bytes.size() - 1);
  // Which sector is last depends on the builder's layout, so only the end of the message is
  // compared.
  EXPECT_NE(failureOf(partial).find("is out of range."), std::string::npos);
}

TEST(CompoundFileMiniStream, TruncatedOrMissingMiniSectorsFail) {
  BuiltCfb built = buildCfb({.entries = {{"Workbook", patterned(200)}}});
  CompoundFile file = openCompoundFile(built.bytes);
  // 200 bytes take four mini sectors of 64 bytes; the chain now stops after the second, at 128
  // bytes.
  file.miniFat[1] = testing::kEndOfChain;
  EXPECT_THROW(
      {
        try {
          readCompoundStream(file, "Workbook");
        } catch (const ExcelFormatException& error) {
          EXPECT_EQ(error.message(), "Compound file mini stream is truncated.");
          // Rethrown so that EXPECT_THROW still sees the exception after its message was compared.
          throw;
        }
      },
      ExcelFormatException);

  // The root entry is what locates the mini stream. Without it a large stream still reads, while a
  // small one has no mini sector to start from.
  BuiltCfb rootless = buildCfb({.rootEntry = false, .entries = {{"Small", "tiny"}, {"Large", patterned(4096)}}});
  EXPECT_EQ(streamOf(rootless.bytes, "Large"), patterned(4096));
  EXPECT_EQ(failureOf(rootless.bytes, "Small"), "Compound file mini sector 0 is out of range.");
}

}  // namespace
}  // namespace qv::spreadsheet
