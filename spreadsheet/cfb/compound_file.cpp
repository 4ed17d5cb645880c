/*
 * Reads streams by name out of a compound file held in memory. openCompoundFile checks the header,
 * then loads the FAT, the directory and the mini FAT into a CompoundFile, in that order because
 * the later steps follow chains through the FAT. readCompoundStream looks a name up in that
 * directory and either copies the stream out of the mini stream or returns views of its regular
 * sectors. Those views point into the bytes given at opening, which must outlive them. Damage that
 * is found ends in an ExcelFormatException.
 */
#include "spreadsheet/cfb/compound_file.h"

#include "spreadsheet/cfb/utf16_text.h"
#include "spreadsheet/model/spreadsheet_exception.h"

#include <algorithm>
#include <cstring>

namespace qv::spreadsheet {

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kHeaderSize = 512;
// These words start at byte 76 and end exactly at 76 + 4 * 109 = 512, so the size check in
// openCompoundFile covers them all.
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::uint32_t kMiniSectorSize = 64;
// Streams below the cutoff live in the mini stream; a larger cutoff than the
// format's 4096 would route any stream, of any size, through it.
constexpr std::uint32_t kLargestMiniStreamCutoff = 4096;

[[noreturn]] void fail(const std::string& message) { throw ExcelFormatException(message); }

// Free, FAT and end-of-chain values all count as markers, so a walk stops at whichever it meets
// instead of treating it as a sector number.
bool isMarker(std::uint32_t sector) { return sector > kMaxRegularSector; }

// Does no bounds check: callers stay within the first 512 bytes or call requireInRange first. The
// cast through unsigned char keeps bytes from 0x80 up from being sign-extended over the higher
// ones.
std::uint32_t wordAt(std::string_view bytes, std::uint64_t offset) {
  auto byte = [&](std::uint64_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
  return byte(offset) | byte(offset + 1) << 8 | byte(offset + 2) << 16 | byte(offset + 3) << 24;
}

std::uint16_t halfWordAt(std::string_view bytes, std::uint64_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                    static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// Names are compared without regard to ASCII letter case; the stream names
// asked for are ASCII.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return lower;
}

// In-range sectors: those that lie wholly inside the file. Every walk is
// bounded by their number, since a longer walk has met a sector twice.
std::uint64_t wholeSectors(const CompoundFile& file) {
  // One is taken off for the header. A file of 1636 bytes with 512-byte sectors gives 3 - 1 = 2,
  // so sectors 0 and 1 are in range and the 100 bytes left over are not.
  std::uint64_t sectors = file.bytes.size() / file.sectorSize;
  // A file can pass the 512-byte header check and still be shorter than one 4096-byte sector;
  // without this test the subtraction would wrap to a huge count.
  return sectors == 0 ? 0 : sectors - 1;
}

void requireInRange(const CompoundFile& file, std::uint32_t sector) {
  if (sector >= wholeSectors(file)) fail("Compound file sector " + std::to_string(sector) + " is out of range.");
}

// The header takes the place of sector -1 whatever the sector size.
std::uint64_t sectorOffset(const CompoundFile& file, std::uint32_t sector) {
  // Widened before adding, so a large sector number cannot wrap round to a small offset.
  return (std::uint64_t{sector} + 1) * file.sectorSize;
}

// A sector the FAT does not cover ends its chain instead of failing; a stream cut short that way
// is caught by the size check in readSectorStream.
std::uint32_t nextInFat(const CompoundFile& file, std::uint32_t sector) {
  return sector < file.fat.size() ? file.fat[sector] : kEndOfChain;
}

void appendSectorWords(const CompoundFile& file, std::vector<std::uint32_t>& table, std::uint32_t sector,
                       std::size_t count) {
  std::uint64_t offset = sectorOffset(file, sector);
  for (std::size_t i = 0; i < count; ++i) table.push_back(wordAt(file.bytes, offset + 4 * i));
}

// Collects the numbers of the FAT's sectors, first from the header and then from the chained DIFAT
// sectors, and joins those sectors' words into file.fat.
void readFatTables(CompoundFile& file) {
  const std::string_view bytes = file.bytes;
  const std::size_t wordsPerSector = file.sectorSize / 4;
  std::vector<std::uint32_t> difat;
  for (std::size_t i = 0; i < kHeaderDifatEntries; ++i) difat.push_back(wordAt(bytes, 76 + 4 * i));

  std::uint32_t difatSector = wordAt(bytes, 68);
  const std::uint32_t difatCount = wordAt(bytes, 72);
  for (std::uint32_t read = 0; read < difatCount && !isMarker(difatSector); ++read) {
    if (read >= wholeSectors(file)) fail("Compound file sector chain is cyclic.");
    requireInRange(file, difatSector);
    // The last word of a DIFAT sector is the link to the next one, so a 512-byte sector gives 127
    // entries, not 128.
    appendSectorWords(file, difat, difatSector, wordsPerSector - 1);
    difatSector = wordAt(bytes, sectorOffset(file, difatSector) + 4 * (wordsPerSector - 1));
  }

  // Entries past the file's last sector are never consulted (a chain that
  // reaches such a sector fails as out of range first), so the FAT stops
  // growing once it covers every sector: repeated DIFAT entries cannot
  // multiply the file into memory.
  for (std::uint32_t sector : difat) {
    // Skipped rather than ending the loop, because entries from DIFAT sectors come after any
    // unused header slots.
    if (isMarker(sector)) continue;
    requireInRange(file, sector);
    if (file.fat.size() < wholeSectors(file)) appendSectorWords(file, file.fat, sector, wordsPerSector);
  }
}

// Follows the FAT from start up to the first marker; a start that is itself a marker gives an
// empty chain. Cycles are found by length alone: with three whole sectors the limit is 4, so 0, 1,
// 0, 1, 0 fails at its fifth step. The + 1 allows for a last sector that lies past the end of the
// FAT.
std::vector<std::uint32_t> sectorChain(const CompoundFile& file, std::uint32_t start) {
  // A chain of distinct in-range sectors is no longer than this.
  const std::uint64_t longest = std::min<std::uint64_t>(file.fat.size(), wholeSectors(file)) + 1;
  std::vector<std::uint32_t> chain;
  for (std::uint32_t sector = start; !isMarker(sector); sector = nextInFat(file, sector)) {
    requireInRange(file, sector);
    chain.push_back(sector);
    if (chain.size() > longest) fail("Compound file sector chain is cyclic.");
  }
  return chain;
}

// Takes the entries in stored order and ignores the links between them, so a damaged tree does not
// hide a stream. Unused slots and those with an impossible name length are passed over.
void readDirectory(CompoundFile& file, std::uint32_t firstSector) {
  const std::string_view bytes = file.bytes;
  const std::size_t slots = file.sectorSize / kDirectoryEntrySize;
  for (std::uint32_t sector : sectorChain(file, firstSector)) {
    for (std::size_t slot = 0; slot < slots; ++slot) {
      std::uint64_t at = sectorOffset(file, sector) + slot * kDirectoryEntrySize;
      auto objectType = static_cast<std::uint8_t>(bytes[at + 66]);
      std::uint16_t nameLength = halfWordAt(bytes, at + 64);
      if (objectType == 0 || nameLength < 2 || nameLength > 64) continue;
      std::u16string units;
      // The length includes the terminating zero, which is left out: a length of 10 reads the
      // units at 0, 2, 4 and 6.
      for (std::uint16_t offset = 0; offset + 2 < nameLength; offset += 2)
        units.push_back(static_cast<char16_t>(halfWordAt(bytes, at + offset)));
      file.directory.push_back(CompoundDirectoryEntry{.name = utf16ToUtf8(units),
                                                      .objectType = objectType,
                                                      .startSector = wordAt(bytes, at + 116),
                                                      .streamSize = wordAt(bytes, at + 120)});
    }
  }
  auto root = std::find_if(file.directory.begin(), file.directory.end(),
                           [](const CompoundDirectoryEntry& entry) { return entry.objectType == 5; });
  // The root entry's chain holds the mini stream. Without a root the file still opens, but reading
  // any non-empty stream below the cutoff then fails as out of range.
  if (root != file.directory.end()) file.miniStreamSectors = sectorChain(file, root->startSector);
}

void readMiniFat(CompoundFile& file, std::uint32_t firstSector, std::uint32_t count) {
  std::uint32_t sector = firstSector;
  // Stops at the header's count or at a marker, whichever comes first.
  for (std::uint32_t read = 0; read < count && !isMarker(sector); ++read) {
    if (read >= wholeSectors(file)) fail("Compound file sector chain is cyclic.");
    requireInRange(file, sector);
    appendSectorWords(file, file.miniFat, sector, file.sectorSize / 4);
    sector = nextInFat(file, sector);
  }
}

// How many of the chain's sectors from first on lie one after another in
// the file, counting no further than end.
std::size_t runLength(const std::vector<std::uint32_t>& chain, std::size_t first, std::size_t end) {
  std::size_t last = first + 1;
  while (last < end && chain[last] == chain[last - 1] + 1) ++last;
  return last - first;
}

CompoundStream readSectorStream(const CompoundFile& file, std::uint32_t start, std::uint32_t size) {
  // The whole chain first: a fault anywhere along it fails the read.
  std::vector<std::uint32_t> chain = sectorChain(file, start);
  // Also guarantees that the chain has the needed sectors indexed below; a longer chain is
  // accepted and its extra sectors are ignored.
  if (std::uint64_t{chain.size()} * file.sectorSize < size) fail("Compound file stream is truncated.");
  if (size == 0) return CompoundStream::view({});
  const std::size_t needed = (std::size_t{size} + file.sectorSize - 1) / file.sectorSize;
  // Each run of adjacent sectors is one piece, read in place.
  std::vector<std::string_view> pieces;
  std::size_t taken = 0;
  for (std::size_t first = 0; first < needed;) {
    std::size_t run = runLength(chain, first, needed);
    // The last run is cut to the stream's size. For 1200 bytes in sectors 5, 6 and 9 of 512 bytes,
    // the pieces are 1024 and 176 bytes.
    std::size_t count = std::min<std::size_t>(run * file.sectorSize, size - taken);
    pieces.push_back(file.bytes.substr(sectorOffset(file, chain[first]), count));
    taken += count;
    first += run;
  }
  return CompoundStream::pieces(std::move(pieces));
}

// Copies, since neighbouring mini sectors may lie in regular sectors far apart. The size is below
// the cutoff, which openCompoundFile holds to 4096, so a damaged size cannot make the reservation
// large.
std::string readMiniStream(const CompoundFile& file, std::uint32_t start, std::uint32_t size) {
  std::string result;
  result.reserve(size);
  const std::uint32_t perSector = file.sectorSize / kMiniSectorSize;
  // Every step writes at least one byte, so the walk ends without a cycle test.
  for (std::uint32_t mini = start; !isMarker(mini) && result.size() < size;) {
    // With 512-byte sectors 8 mini sectors share one, so mini sector 10 is in the mini stream's
    // second sector, 2 * 64 = 128 bytes in.
    std::uint32_t holding = mini / perSector;
    if (holding >= file.miniStreamSectors.size())
      fail("Compound file mini sector " + std::to_string(mini) + " is out of range.");
    std::uint64_t offset =
        sectorOffset(file, file.miniStreamSectors[holding]) + std::uint64_t{mini % perSector} * kMiniSectorSize;
    result.append(file.bytes.data() + offset, std::min<std::size_t>(kMiniSectorSize, size - result.size()));
    // The bytes of a mini sector past the mini FAT are kept and the chain ends there; the size
    // check below decides whether that was enough.
    if (mini >= file.miniFat.size()) break;
    mini = file.miniFat[mini];
  }
  if (result.size() < size) fail("Compound file mini stream is truncated.");
  return result;
}

}  // namespace

// Leaves out empty pieces, so an empty stream gives an empty list. Once bytes() has joined the
// stream, the result is one view of m_copy.
std::vector<std::string_view> CompoundStream::pieces() const {
  if (m_owned) return m_copy.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{m_copy};
  std::vector<std::string_view> pieces;
  for (std::string_view piece : m_pieces)
    if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// Joins several pieces on the first call and keeps the result for later ones; a single piece is
// returned without copying. Though const, that first call changes m_copy and m_owned, so threads
// sharing a stream must take turns.
std::string_view CompoundStream::bytes() const {
  if (m_owned) return m_copy;
  if (m_pieces.size() == 1) return m_pieces.front();
  std::size_t size = 0;
  for (std::string_view piece : m_pieces) size += piece.size();
  m_copy.reserve(size);
  for (std::string_view piece : m_pieces) m_copy.append(piece);
  m_owned = true;
  return m_copy;
}

// Looks at the signature only, and openCompoundFile does not repeat this test. The size is
// compared first so that memcmp stays inside short input.
bool isCompoundFile(std::string_view bytes) {
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

CompoundFile openCompoundFile(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) fail("Compound file is truncated.");
  CompoundFile file;
  file.bytes = bytes;
  std::uint16_t shift = halfWordAt(bytes, 30);
  // Must come before any sector arithmetic, as every offset and count below is derived from
  // sectorSize.
  if (shift != 9 && shift != 12)
    fail("Compound file has an invalid sector size (shift " + std::to_string(shift) + ").");
  file.sectorSize = std::uint32_t{1} << shift;
  file.miniStreamCutoff = wordAt(bytes, 56);
  if (file.miniStreamCutoff > kLargestMiniStreamCutoff)
    fail("Compound file has an invalid mini stream cutoff (" + std::to_string(file.miniStreamCutoff) + ").");

  readFatTables(file);
  readDirectory(file, wordAt(bytes, 48));
  readMiniFat(file, wordAt(bytes, 60), wordAt(bytes, 64));
  return file;
}

// Returns nullopt when no stream has the name, but throws when one does and its sectors are
// damaged. If several entries match, the first in directory order is used.
std::optional<CompoundStream> readCompoundStream(const CompoundFile& file, std::string_view name) {
  const std::string wanted = lowerAscii(name);
  auto entry = std::find_if(file.directory.begin(), file.directory.end(), [&](const CompoundDirectoryEntry& candidate) {
    return candidate.objectType == 2 && lowerAscii(candidate.name) == wanted;
  });
  if (entry == file.directory.end()) return std::nullopt;
  if (entry->streamSize < file.miniStreamCutoff)
    return CompoundStream::copy(readMiniStream(file, entry->startSector, entry->streamSize));
  return readSectorStream(file, entry->startSector, entry->streamSize);
}

}  // namespace qv::spreadsheet
