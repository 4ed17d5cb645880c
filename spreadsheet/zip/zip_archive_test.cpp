/*
 * Exercises ZipArchive and ZipEntryReader on archives that TestZipBuilder assembles in memory, and
 * on a few seed files made by another writer. Builder overrides plant wrong checksums, sizes,
 * flags and data, so that a test can name the exact refusal it expects. Content is read both whole
 * and in chunks, since the two ways share the limits and checks but not the code that gathers the
 * bytes. Several lookup tests depend on the order of their calls, because earlier lookups fill
 * caches that add() must then keep right.
 */
#include "spreadsheet/zip/zip_archive.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/zip/zip_test_builder.h"

namespace qv::spreadsheet {
namespace {

using ::testing::HasSubstr;
using testing::TestEntry;
using testing::TestZipBuilder;

const std::string kXml = "<?xml version=\"1.0\"?><worksheet><sheetData/></worksheet>\r\n";

// Runs the call and returns the archive exception it throws.
template <typename Call>
ExcelArchiveException archiveError(Call call) {
  // Exceptions of other types are not caught here and fail the test that made the call.
  try {
    call();
  } catch (const ExcelArchiveException& error) {
    return error;
  }
  // ADD_FAILURE records the failure without leaving the function, so a placeholder is returned for
  // the caller to go on with; its text fails the caller's message checks as well.
  ADD_FAILURE() << "no ExcelArchiveException was thrown";
  return ExcelArchiveException("none");
}

// The entry's bytes as ZipEntryReader hands them out, joined; the number of
// pieces in pieces.
std::string readInChunks(const ZipArchive& archive, const std::string& name, std::size_t* pieces = nullptr) {
  // The name must be in the archive, as the result of find() is dereferenced unchecked.
  ZipEntryReader reader(archive, *archive.find(name));
  std::string joined;
  std::size_t count = 0;
  // A piece is valid until the next call of next(), so it is appended before the loop step fetches
  // another. The empty piece that ends the loop is not counted.
  for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next(), ++count) joined.append(piece);
  if (pieces) *pieces = count;
  return joined;
}

TEST(ZipArchiveTest, ReadsEntriesInChunksAsWhole) {
  std::string large;
  // Numbered rows are appended until the text reaches 300,000 bytes, so no two rows are equal and
  // a lost, repeated or swapped chunk would show in the comparison.
  for (int i = 0; large.size() < 300'000; ++i) large += "<row r=\"" + std::to_string(i) + "\"/>";
  // These are the ZIP method numbers for stored, deflate, bzip2 and Zstandard.
  for (std::uint16_t method : {0, 8, 12, 93}) {
    SCOPED_TRACE(method);
    ZipArchive archive = ZipArchive::open(TestZipBuilder().add("big.xml", large, method).add("small", "s").build());
    std::size_t pieces = 0;
    EXPECT_EQ(readInChunks(archive, "big.xml", &pieces), large);
    // Pieces of at most kChunkSize bytes cannot number fewer than this quotient, rounded down. A
    // reader that returned the text in one piece would fail here if the text spans two chunks or
    // more.
    EXPECT_GE(pieces, large.size() / ZipDecompressor::kChunkSize);
    EXPECT_EQ(readInChunks(archive, "small"), "s");
    // Bytes the archive holds are handed out the same way.
    EXPECT_EQ(archive.read("big.xml"), large);
    // The read() above cached the content, so this reader takes its bytes from m_held and creates
    // no decompressor.
    EXPECT_EQ(readInChunks(archive, "big.xml"), large);
  }
}

TEST(ZipArchiveTest, ReadsEveryMethod) {
  // Method 20 is the ZIP format's former number for Zstandard, now 93. The entry reports the
  // number it was written with, so method() is expected to give 20 and not 93.
  for (std::uint16_t method : {0, 8, 12, 93, 20}) {
    SCOPED_TRACE(method);
    ZipArchive archive = ZipArchive::open(TestZipBuilder().add("xl/workbook.xml", kXml, method).build());
    const ZipEntry* entry = archive.find("xl/workbook.xml");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->method(), method);
    EXPECT_EQ(entry->size(), kXml.size());
    EXPECT_EQ(archive.read(*entry), kXml);
  }
}

// Archives written by another ZIP writer (see testdata/make_fuzz_seeds.py).
// The seeds another writer made, by name: the fuzzer's own finds beside
// them in the folder are arbitrary archives.
TEST(ZipArchiveTest, ReadsArchivesOfAnotherWriter) {
  for (const char* name : {"stored.zip", "deflate.zip", "bzip2.zip", "zip64.zip", "zstd.zip", "descriptor.zip"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::filesystem::path(QV_SOURCE_DIR "/spreadsheet/zip/testdata/fuzz/zip_archive") / name,
                     std::ios::binary);
    // A missing seed file ends the test here instead of being handed on as an empty archive.
    ASSERT_TRUE(in.is_open());
    std::stringstream bytes;
    bytes << in.rdbuf();
    ZipArchive archive = ZipArchive::open(bytes.str());
    ASSERT_FALSE(archive.entries().empty());
    for (const ZipEntry* entry : archive.entries()) {
      // The expected bytes are not known to this test, so it looks at the first character alone;
      // the size and CRC-32 checks inside read() vouch for the rest.
      EXPECT_THAT(archive.read(*entry), ::testing::StartsWith("<"));
    }
  }
}

TEST(ZipArchiveTest, ReadsZip64RecordsAndDataDescriptors) {
  // The three zero bytes need the count constructor of std::string, as a literal passed as a C
  // string would end at the first of them.
  ZipArchive zip64 =
      ZipArchive::open(TestZipBuilder().add("a.xml", kXml, 8).add("b.bin", std::string(3, '\0'), 0).zip64().build());
  EXPECT_EQ(zip64.read("a.xml"), kXml);
  EXPECT_EQ(zip64.read("b.bin"), std::string(3, '\0'));

  // With a data descriptor, the CRC-32 and sizes follow the data instead of standing in the local
  // header. The archive takes them from the central directory, which matters most for the stored
  // entry: its data has no end mark of its own.
  TestEntry deflated{"a.xml", kXml, 8};
  deflated.dataDescriptor = true;
  TestEntry stored{"b.xml", "stored", 0};
  stored.dataDescriptor = true;
  ZipArchive described = ZipArchive::open(TestZipBuilder().add(deflated).add(stored).build());
  EXPECT_EQ(described.read("a.xml"), kXml);
  EXPECT_EQ(described.read("b.xml"), "stored");
}

TEST(ZipArchiveTest, KeepsCentralDirectoryOrderAndExactNames) {
  ZipArchive archive =
      ZipArchive::open(TestZipBuilder().add("z.xml", "1").add("A.xml", "2").add("m/x.xml", "3").build());
  std::vector<std::string> names;
  for (const ZipEntry* entry : archive.entries()) names.push_back(entry->name());
  EXPECT_THAT(names, ::testing::ElementsAre("z.xml", "A.xml", "m/x.xml"));
  EXPECT_TRUE(archive.contains("A.xml"));
  EXPECT_FALSE(archive.contains("a.xml"));
  // Names are compared as they stand; a leading slash is not stripped.
  EXPECT_FALSE(archive.contains("/z.xml"));

  // The directory decides the order, not where the data lies.
  ZipArchive reversed =
      ZipArchive::open(TestZipBuilder().add("1.xml", "1").add("2.xml", "2").reverseDirectory().build());
  // The data of 1.xml comes first in the bytes, but the directory lists 2.xml first. Reading 1.xml
  // then shows that each entry kept its own data offset.
  EXPECT_EQ(reversed.entries().front()->name(), "2.xml");
  EXPECT_EQ(reversed.read("1.xml"), "1");
}

TEST(ZipArchiveTest, FindsNamesIgnoringCaseExactFirstAndTellsDirectories) {
  ZipArchive archive = ZipArchive::open(
      TestZipBuilder().add("xl/", "", 0).add("XL/Shared.xml", "1").add("xl/shared.xml", "2").add("b.XML", "3").build());
  // The exact name wins although XL/Shared.xml, which differs only in case, stands earlier in the
  // directory.
  EXPECT_EQ(archive.findIgnoringCase("xl/shared.xml")->name(), "xl/shared.xml");
  // No entry has this spelling and two match it without regard to case, so the first in directory
  // order is expected.
  EXPECT_EQ(archive.findIgnoringCase("Xl/SHARED.xml")->name(), "XL/Shared.xml");
  // The folder of this name is the top, which b.XML occupies, so the lookup gets past the folder
  // check and has to search the names.
  EXPECT_EQ(archive.findIgnoringCase("x.xml"), nullptr);
  EXPECT_TRUE(archive.find("xl/")->isDirectory());
  EXPECT_FALSE(archive.find("b.XML")->isDirectory());
  EXPECT_EQ(archive.findIgnoringCase("b.xml")->name(), "b.XML");
  // Entries added after the first case-blind lookups are found too.
  archive.add("xl/Added.xml", "4");
  // The lookups above have built both folded indexes, so add() must update them. This name has no
  // capitals and belongs only in the index of all entries, the one that the capitals of
  // "XL/LOWER.xml" select below; "xl/added.xml" goes through the index of capitalized names
  // instead.
  archive.add("xl/lower.xml", "5");
  EXPECT_EQ(archive.findIgnoringCase("XL/ADDED.XML")->name(), "xl/Added.xml");
  EXPECT_EQ(archive.findIgnoringCase("xl/added.xml")->name(), "xl/Added.xml");
  EXPECT_EQ(archive.findIgnoringCase("XL/LOWER.xml")->name(), "xl/lower.xml");
}

// A name in a folder no entry lies in is refused before any search of the
// names: over a table of names, in folders held or not, spelt in any case,
// the lookup answers as a scan of every entry does (an exact name first,
// else the first that differs only in case), also for entries added later.
TEST(ZipArchiveTest, CaseBlindLookupAnswersAsAScanOfTheEntries) {
  ZipArchive archive = ZipArchive::open(TestZipBuilder()
                                            .add("xl/", "", 0)
                                            .add("xl/Worksheets/Sheet1.xml", "1")
                                            .add("xl/worksheets/_rels/sheet2.xml.rels", "2")
                                            .add("top.xml", "3")
                                            .add("a/b/c/", "", 0)
                                            .build());
  // Added before the first lookup, so the folded indexes pick it up when they are built, while its
  // folder has to be registered by add() itself.
  archive.add("new/part.xml", "4");
  auto same = [](char a, char b) {
    // tolower() is undefined for negative values other than EOF, hence the casts: a char above
    // 0x7F may be negative.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  auto scan = [&](std::string_view name) -> const ZipEntry* {
    const ZipEntry* folded = nullptr;
    for (const ZipEntry* entry : archive.entries()) {
      // An exact match returns at once, even after a case-blind one was noted, while folded keeps
      // the first of those.
      if (entry->name() == name) return entry;
      // The form of std::equal with both ends also compares the lengths, so a name that is a mere
      // prefix of an entry's name does not match.
      if (!folded && std::equal(name.begin(), name.end(), entry->name().begin(), entry->name().end(), same))
        folded = entry;
    }
    return folded;
  };
  // The table covers each way a lookup can end. "xl" without its slash lies at the top, which is
  // held, but names no entry; "a/b/" is refused by its folder, since "a/b/c/" registers itself and
  // not its parents; "new/" is a held folder without an entry of its own.
  for (std::string_view name : {"xl/Worksheets/Sheet1.xml",
                                "XL/WORKSHEETS/sheet1.XML",
                                "xl/worksheets/sheet1.xml",
                                "xl/worksheets/sheet2.xml",
                                "xl/worksheets/_rels/sheet1.xml.rels",
                                "XL/Worksheets/_RELS/Sheet2.xml.rels",
                                "xl/_rels/sheet2.xml.rels",
                                "top.xml",
                                "TOP.XML",
                                "top",
                                "/top.xml",
                                "xl/",
                                "XL/",
                                "xl",
                                "a/b/c/",
                                "A/B/C/",
                                "a/b/",
                                "a/b/c/d.xml",
                                "new/part.xml",
                                "NEW/Part.xml",
                                "new/",
                                "",
                                "/"}) {
    // This compares entry pointers, so finding a different entry with matching text would fail
    // too.
    EXPECT_EQ(archive.findIgnoringCase(name), scan(name)) << name;
  }
}

// Lookups that alternate between a folder with entries and one without,
// as a reader of many sheets makes, answer alike when an entry added later
// fills the folder that had none.
TEST(ZipArchiveTest, CaseBlindLookupSeesAFolderThatAnAddedEntryFills) {
  ZipArchive archive = ZipArchive::open(
      TestZipBuilder().add("xl/worksheets/sheet1.xml", "1").add("xl/worksheets/sheet2.xml", "2").build());
  // The first round fills both remembered folders. In the second, "XL/worksheets/" must be
  // recognized as the held "xl/worksheets/" despite its case, and the missing _rels folder is
  // answered from memory.
  for (std::string_view sheet : {"xl/worksheets/sheet1.xml", "XL/worksheets/SHEET2.xml"}) {
    EXPECT_NE(archive.findIgnoringCase(sheet), nullptr) << sheet;
    EXPECT_EQ(archive.findIgnoringCase("xl/worksheets/_rels/sheet1.xml.rels"), nullptr);
  }
  // This must clear the remembered miss for the _rels folder; otherwise the next lookup would
  // still return nullptr.
  archive.add("xl/worksheets/_rels/Sheet1.xml.rels", "r");
  const ZipEntry* added = archive.findIgnoringCase("xl/worksheets/_rels/sheet1.xml.rels");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->name(), "xl/worksheets/_rels/Sheet1.xml.rels");
  EXPECT_EQ(archive.findIgnoringCase("XL/WORKSHEETS/sheet1.xml")->name(), "xl/worksheets/sheet1.xml");
  // The folder is held by now, so this nullptr has to come from the search of the names.
  EXPECT_EQ(archive.findIgnoringCase("xl/worksheets/_rels/sheet2.xml.rels"), nullptr);
}

TEST(ZipArchiveTest, DecodesNamesAsUtf8WhenFlaggedElseCodePage437) {
  // Byte 0x81 is "ü" in code page 437, and 0xC3 0xBC is the same letter in UTF-8. The literals are
  // split because a hex escape takes in every hex digit that follows, and "be" would be two more.
  TestEntry legacy{
      "\x81"
      "ber.xml",
      "1", 0};
  TestEntry flagged{
      "\xC3\xBC"
      "ber.xml",
      "2", 0};
  // Bit 11 of the flags marks the name as UTF-8, so its bytes are to be kept as they are. Both
  // entries end up with the same name.
  flagged.extraFlags = 1u << 11;
  ZipArchive archive = ZipArchive::open(TestZipBuilder().add(legacy).add(flagged).build());
  auto entries = archive.entries();
  EXPECT_EQ(entries[0]->name(),
            "\xC3\xBC"
            "ber.xml");
  EXPECT_EQ(entries[1]->name(),
            "\xC3\xBC"
            "ber.xml");
  EXPECT_EQ(archive.read("\xC3\xBC"
                         "ber.xml"),
            "1");  // the first of two equal names
}

TEST(ZipArchiveTest, AddsAndReplacesEntriesInMemory) {
  ZipArchive archive = ZipArchive::open(TestZipBuilder().add("a.xml", "old").add("b.xml", "b").build());
  archive.add("xl/sharedStrings.xml", "<sst/>");
  // The replaced a.xml keeps its first place, while the new part goes to the end.
  archive.add("a.xml", "new");
  std::vector<std::string> names;
  for (const ZipEntry* entry : archive.entries()) names.push_back(entry->name());
  EXPECT_THAT(names, ::testing::ElementsAre("a.xml", "b.xml", "xl/sharedStrings.xml"));
  EXPECT_EQ(archive.read("a.xml"), "new");
  EXPECT_EQ(archive.read("xl/sharedStrings.xml"), "<sst/>");
}

TEST(ZipArchiveTest, ReleasedEntriesReadAgainAgainstTheBudgetAndAddedOnesKeepTheirBytes) {
  const std::string zeros(3 << 20, '\0');
  ZipLimits budget;
  // Three MiB of zeros shrink enormously, so the ratio limit is raised out of the way to leave the
  // total budget as the one that is hit.
  budget.maxCompressionRatio = 1 << 20;
  budget.totalBudget = 5 << 20;
  ZipArchive archive = ZipArchive::open(TestZipBuilder().add("a", zeros).add("b", "b").build(), budget);
  archive.add("b", "replaced");
  archive.add("c", "added");
  EXPECT_EQ(archive.read("a"), zeros);
  // Only "a" loses its bytes here. "b" came from the archive, but its replacement lives in memory
  // alone, so it is kept like "c".
  for (const char* name : {"a", "b", "c"}) archive.release(*archive.find(name));
  EXPECT_EQ(archive.read("b"), "replaced");
  EXPECT_EQ(archive.read("c"), "added");
  // The first read used 3 MiB of the 5 MiB budget. The second would need 3 MiB again with 2 MiB
  // left, so it is refused.
  EXPECT_THAT(archiveError([&] { archive.read("a"); }).message(),
              HasSubstr("more than the limit of 5242880 bytes in all"));
}

TEST(ZipArchiveTest, RefusesDamagedEntriesOnlyWhenRead) {
  TestEntry badCrc{"crc.xml", kXml, 8};
  // The data itself decompresses to the right size, so the checksum comparison is the check that
  // fails.
  badCrc.crcOverride = 0x12345678;
  TestEntry encrypted{"secret.xml", kXml, 0};
  // Bit 0 of the flags marks an encrypted entry. The content is in fact plain, so the refusal
  // rests on the flag.
  encrypted.extraFlags = 1;
  TestEntry lzma{"lzma.xml", kXml, 14};
  lzma.compressedOverride = "whatever";
  TestEntry garbage{"garbage.xml", kXml, 8};
  garbage.compressedOverride = std::string("\xFF\xFF\xFF\xFF", 4);
  TestEntry cut{"cut.xml", std::string(5000, 'x') + kXml, 8};
  // Ten bytes of a valid deflate stream: the data is cut off rather than malformed, which gives a
  // different message from garbage.xml.
  cut.compressedOverride = testing::compressForTest(8, cut.content).substr(0, 10);
  TestEntry shortBy{"short.xml", kXml, 0};
  // Stored data one byte shorter than declared, while its checksum is right: the size check has to
  // catch it.
  shortBy.sizeOverride = kXml.size() + 1;
  ZipArchive archive = ZipArchive::open(TestZipBuilder()
                                            .add(badCrc)
                                            .add(encrypted)
                                            .add(lzma)
                                            .add(garbage)
                                            .add(cut)
                                            .add(shortBy)
                                            .add("good.xml", kXml)
                                            .build());
  struct Case {
    std::string name;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{"crc.xml", "CRC-32"},
                                         {"secret.xml", "encrypted"},
                                         {"lzma.xml", "compression method 14"},
                                         {"garbage.xml", "deflate data is damaged"},
                                         {"cut.xml", "ends too early"},
                                         {"short.xml", "less data than its header declares"}}) {
    SCOPED_TRACE(c.name);
    ExcelArchiveException error = archiveError([&] { archive.read(c.name); });
    EXPECT_THAT(error.message(), HasSubstr(c.message));
    EXPECT_EQ(error.part(), c.name);
    // The failed read() cached nothing, so this reader decompresses the entry afresh and must
    // arrive at the same message and part.
    ExcelArchiveException chunked = archiveError([&] { readInChunks(archive, c.name); });
    EXPECT_EQ(chunked.message(), error.message());
    EXPECT_EQ(chunked.part(), c.name);
  }
  // Failures stay with their entries: a sound one in the same archive still reads afterwards.
  EXPECT_EQ(archive.read("good.xml"), kXml);
  EXPECT_TRUE(archive.find("secret.xml")->isEncrypted());
}

TEST(ZipArchiveTest, StopsDecompressionBombsAtTheLimits) {
  const std::string zeros(3 << 20, '\0');
  ZipLimits small;
  small.maxEntrySize = 1 << 20;
  small.ratioGraceSize = 1 << 10;
  small.maxCompressionRatio = 50;
  struct Case {
    const char* label;
    ZipLimits limits;
    TestEntry entry;
    const char* message;
  };
  TestEntry honest{"bomb.xml", zeros, 8};
  TestEntry lying = honest;
  // The entry declares 100 bytes but unpacks to 3 MiB. It runs under the default limits, so the
  // declared size is what stops it.
  lying.sizeOverride = 100;
  ZipLimits ratioOnly;
  ratioOnly.ratioGraceSize = 1 << 10;
  ratioOnly.maxCompressionRatio = 50;
  ZipLimits entryOnly;
  entryOnly.maxEntrySize = 1 << 20;
  for (const Case& c :
       std::vector<Case>{{"entry cap", entryOnly, honest, "larger than the limit of 1048576 bytes"},
                         {"ratio cap", ratioOnly, honest, "expands more than 50 times"},
                         {"declared size lies", ZipLimits{}, lying, "more data than its header declares"},
                         {"all limits", small, {"bomb.xml", zeros, 12}, "expands more than 50 times"}}) {
    SCOPED_TRACE(c.label);
    ZipArchive archive = ZipArchive::open(TestZipBuilder().add(c.entry).build(), c.limits);
    EXPECT_THAT(archiveError([&] { archive.read("bomb.xml"); }).message(), HasSubstr(c.message));
  }

  ZipLimits budget;
  budget.maxCompressionRatio = 1 << 20;
  budget.totalBudget = 5 << 20;
  // The two archives below use the budget in opposite orders, chunks before read() and read()
  // before chunks. Either way the first entry takes 3 of 5 MiB and the second is refused, which
  // shows that both ways add to the same total.
  ZipArchive twice = ZipArchive::open(TestZipBuilder().add("a", zeros).add("b", zeros).build(), budget);
  EXPECT_EQ(readInChunks(twice, "a").size(), zeros.size());
  EXPECT_THAT(archiveError([&] { twice.read("b"); }).message(),
              HasSubstr("more than the limit of 5242880 bytes in all"));
  ZipArchive chunked = ZipArchive::open(TestZipBuilder().add("a", zeros).add("b", zeros).build(), budget);
  EXPECT_EQ(chunked.read("a").size(), zeros.size());
  EXPECT_THAT(archiveError([&] { readInChunks(chunked, "b"); }).message(),
              HasSubstr("more than the limit of 5242880 bytes in all"));
}

TEST(ZipArchiveTest, RefusesDataThatIsNoArchive) {
  const std::string whole = TestZipBuilder().add("xl/workbook.xml", kXml).add("b.xml", "b").build();
  struct Case {
    const char* label;
    std::string bytes;
    const char* message;
  };
  std::string badDirectory = whole;
  // Counted from the end: 22 bytes of end record, two directory headers of 46 bytes, and the names
  // "xl/workbook.xml" (15) and "b.xml" (5), 134 bytes together.
  badDirectory[whole.size() - 22 - 2 * 46 - 15 - 5] ^= 0x7F;  // the first directory signature
  std::string badLocal = whole;
  badLocal[0] = 'X';
  // Cutting 10 bytes off the end breaks the 22-byte end record, so it is not found. Cutting 40 off
  // the front leaves that record whole, but the offsets in the archive no longer fit the bytes.
  for (const Case& c : std::vector<Case>{
           {"empty", "", "too short"},
           {"text", "name,email\nAnna,anna@example.com\n", "No end of central directory"},
           {"cut before the end record", whole.substr(0, whole.size() - 10), "No end of central directory"},
           {"cut at the front", whole.substr(40), "outside the data"},
           {"damaged directory entry", badDirectory, "central directory entry is damaged"},
           {"damaged local header", badLocal, "local header"}}) {
    SCOPED_TRACE(c.label);
    // Nothing but open() is called, so even the damaged local header has to be noticed at opening
    // and not at the first read.
    EXPECT_THAT(archiveError([&] { ZipArchive::open(c.bytes); }).message(), HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace qv::spreadsheet
