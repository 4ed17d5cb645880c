/*
 * Turns a short description of streams into the bytes of a whole compound file. A CfbLayout goes
 * through buildCfb to a fresh CfbWriter, which gathers sectors and their FAT links side by side,
 * then adds the FAT sectors and puts the header in front. The BuiltCfb that comes back remembers
 * where the FAT and the larger streams landed, so single words can still be read or changed by
 * offset.
 */
#pragma once

// Builds small compound files in tests: streams laid out in regular or mini
// sectors, 512- or 4096-byte sectors, and the damaged layouts (cycles, cut
// files, odd header fields) that ordinary writers do not make.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv::spreadsheet::testing {

// An objectType of 2 is a stream. Any other type still gets a directory entry recording the size
// of content, but its bytes are not stored and its start is kEndOfChain.
struct CfbEntry {
  std::string name;
  std::string content;
  std::uint8_t objectType = 2;
};

struct CfbLayout {
  unsigned sectorShift = 9;
  // Goes into the header and also decides placement: at 4096, a stream of 4095 bytes lands in the
  // mini stream and one of 4096 gets regular sectors.
  std::uint32_t miniStreamCutoff = 4096;
  // When false, no type 5 entry is written, so nothing in the directory points at the mini stream,
  // though its sectors are still there.
  bool rootEntry = true;
  std::vector<CfbEntry> entries;
};

struct BuiltCfb {
  std::string bytes;
  std::uint32_t sectorSize = 512;
  // The first regular sector of each stream held in regular sectors.
  std::map<std::string, std::uint32_t> startSectors;
  // Element k holds the links of a whole block of sectors, starting at k * (sectorSize / 4);
  // setFatEntry depends on this order.
  std::vector<std::uint32_t> fatSectors;

  // Low byte first: 0x0102 is stored as 02 01 00 00. The offset is not checked, so offset + 3 must
  // lie inside bytes.
  void putWord(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
  }
  std::uint32_t word(std::size_t offset) const {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
  }
  // The header fills one whole sector, hence the + 1: with 512-byte sectors, sector 2 begins at
  // byte 1536.
  std::size_t sectorOffset(std::uint32_t sector) const { return (std::size_t{sector} + 1) * sectorSize; }
  // Relinks one sector in the finished bytes. With 512-byte sectors a FAT sector holds 128 links,
  // so the link of sector 130 is word 2 of fatSectors[1].
  void setFatEntry(std::uint32_t sector, std::uint32_t next) {
    std::uint32_t perSector = sectorSize / 4;
    putWord(sectorOffset(fatSectors[sector / perSector]) + 4 * (sector % perSector), next);
  }
};

inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;

// Serves one build() only: m_sectors and m_fat are not cleared, so a second call would add to the
// first one's sectors. m_fat[i] is the link of m_sectors[i], and the two must grow together.
class CfbWriter {
 public:
  explicit CfbWriter(const CfbLayout& layout) : m_layout(layout), m_sectorSize(1u << layout.sectorShift) {}

  BuiltCfb build() {
    BuiltCfb built;
    built.sectorSize = m_sectorSize;
    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint32_t> starts;
    for (const CfbEntry& entry : m_layout.entries) {
      if (entry.objectType == 2 && entry.content.size() < m_layout.miniStreamCutoff && !entry.content.empty()) {
        // The padding below keeps miniStream a multiple of 64: a 100-byte stream is padded to 128,
        // so the next one starts at mini sector 2.
        starts.push_back(static_cast<std::uint32_t>(miniStream.size() / 64));
        std::size_t count = (entry.content.size() + 63) / 64;
        for (std::size_t i = 0; i < count; ++i)
          miniFat.push_back(i + 1 == count ? kEndOfChain : static_cast<std::uint32_t>(miniFat.size() + 1));
        miniStream += entry.content;
        miniStream.resize((miniStream.size() + 63) / 64 * 64, '\0');
      } else if (entry.objectType == 2 && !entry.content.empty()) {
        starts.push_back(addChain(entry.content));
        built.startSectors[entry.name] = starts.back();
      } else {
        starts.push_back(kEndOfChain);
      }
    }
    std::uint32_t miniStreamStart = miniStream.empty() ? kEndOfChain : addChain(miniStream);
    std::string miniFatBytes;
    for (std::uint32_t word : miniFat) appendWord(miniFatBytes, word);
    std::uint32_t miniFatStart = miniFatBytes.empty() ? kEndOfChain : addChain(miniFatBytes);
    std::uint32_t miniFatCount = static_cast<std::uint32_t>((miniFatBytes.size() + m_sectorSize - 1) / m_sectorSize);

    std::string directory;
    if (m_layout.rootEntry) directory += directoryEntry("Root Entry", 5, miniStreamStart, miniStream.size());
    for (std::size_t i = 0; i < m_layout.entries.size(); ++i) {
      const CfbEntry& entry = m_layout.entries[i];
      directory += directoryEntry(entry.name, entry.objectType, starts[i], entry.content.size());
    }
    std::uint32_t directoryStart = addChain(directory);

    // FAT sectors go last; enough of them to cover themselves.
    std::uint32_t perSector = m_sectorSize / 4;
    // The FAT needs links for its own sectors too. With 128 links per sector, 127 other sectors
    // fit one FAT sector, but 128 need two, since 128 + 1 exceeds 128.
    std::uint32_t fatCount = 1;
    while ((m_sectors.size() + fatCount) > std::size_t{fatCount} * perSector) ++fatCount;
    for (std::uint32_t i = 0; i < fatCount; ++i) {
      built.fatSectors.push_back(static_cast<std::uint32_t>(m_sectors.size()));
      m_fat.push_back(kFatSector);
      m_sectors.emplace_back(m_sectorSize, '\0');
    }
    m_fat.resize(std::size_t{fatCount} * perSector, kFreeSector);
    for (std::size_t i = 0; i < m_fat.size(); ++i) {
      std::string& sector = m_sectors[built.fatSectors[i / perSector]];
      for (int b = 0; b < 4; ++b) sector[4 * (i % perSector) + b] = static_cast<char>(m_fat[i] >> (8 * b));
    }

    std::string header(m_sectorSize, '\0');
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i) header[i] = static_cast<char>(signature[i]);
    header[26] = 3;
    header[28] = '\xFE';
    header[29] = '\xFF';
    header[30] = static_cast<char>(m_layout.sectorShift);
    header[32] = 6;
    // putWord writes into built.bytes, so the header must be there before the words below are set.
    built.bytes = header;
    built.putWord(44, fatCount);
    built.putWord(48, directoryStart);
    built.putWord(56, m_layout.miniStreamCutoff);
    built.putWord(60, miniFatStart);
    built.putWord(64, miniFatCount);
    built.putWord(68, kEndOfChain);
    built.putWord(72, 0);
    // Only 109 FAT sectors can be named here and no DIFAT sector is written, so a layout with
    // 512-byte sectors has to stay within 109 * 128 = 13952 sectors.
    for (std::uint32_t i = 0; i < 109; ++i) built.putWord(76 + 4 * i, i < fatCount ? built.fatSectors[i] : kFreeSector);
    for (const std::string& sector : m_sectors) built.bytes += sector;
    return built;
  }

 private:
  static void appendWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  }

  // Cuts content into zero-padded sectors, each linked to the next, and returns the first one's
  // index. Empty content adds nothing and the index returned is that of whatever sector comes
  // next, so build() gives empty streams kEndOfChain instead.
  std::uint32_t addChain(const std::string& content) {
    auto start = static_cast<std::uint32_t>(m_sectors.size());
    std::size_t count = (content.size() + m_sectorSize - 1) / m_sectorSize;
    for (std::size_t i = 0; i < count; ++i) {
      std::string sector = content.substr(i * m_sectorSize, m_sectorSize);
      sector.resize(m_sectorSize, '\0');
      m_sectors.push_back(sector);
      m_fat.push_back(i + 1 == count ? kEndOfChain : static_cast<std::uint32_t>(m_sectors.size()));
    }
    return start;
  }

  std::string directoryEntry(const std::string& name, std::uint8_t type, std::uint32_t start, std::size_t size) {
    std::string entry(128, '\0');
    for (std::size_t i = 0; i < name.size() && i < 31; ++i) entry[2 * i] = name[i];
    // Counted in bytes with the terminating zero unit: a four-letter name gives 2 * (4 + 1) = 10,
    // and names cut at 31 letters give the largest value, 64.
    std::size_t length = 2 * (std::min<std::size_t>(name.size(), 31) + 1);
    entry[64] = static_cast<char>(length);
    entry[66] = static_cast<char>(type);
    for (int i = 68; i < 80; ++i) entry[i] = '\xFF';
    for (int i = 0; i < 4; ++i) {
      entry[116 + i] = static_cast<char>(start >> (8 * i));
      entry[120 + i] = static_cast<char>(size >> (8 * i));
    }
    return entry;
  }

  CfbLayout m_layout;
  std::uint32_t m_sectorSize;
  std::vector<std::string> m_sectors;
  std::vector<std::uint32_t> m_fat;
};

inline BuiltCfb buildCfb(const CfbLayout& layout) { return CfbWriter(layout).build(); }

}  // namespace qv::spreadsheet::testing
