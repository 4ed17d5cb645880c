/*
 * Turns a list of entry descriptions into the bytes of one archive, held in a string. The
 * builder's add() and layout switches only record what is wanted and return the builder for
 * chaining, so a switch also applies to entries added before it. build() then compresses each
 * entry, writes its header and data, and keeps its directory record aside until all data is out.
 * Overrides go into the headers unchecked, which lets an archive declare something other than what
 * it holds.
 */
#pragma once

// Builds small ZIP archives in tests, with the layouts that ordinary tools
// do not make on request: Zstandard entries, forced ZIP64 records, data
// descriptors, flagged encryption, wrong checksums and sizes.

#include <bzlib.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::spreadsheet::testing {

struct TestEntry {
  std::string name;
  std::string content;
  std::uint16_t method = 8;
  std::uint16_t extraFlags = 0;  // e.g. 1 for the encryption flag
  // Sets flag value 8, zeroes the checksum and sizes in the local header and writes them after the
  // data instead; the directory record still carries them.
  bool dataDescriptor = false;
  std::optional<std::uint32_t> crcOverride;
  std::optional<std::uint64_t> sizeOverride;  // the declared uncompressed size
  // Written as the entry's data as it stands, without calling compressForTest, so method may then
  // be a number that function rejects. The checksum and uncompressed size still come from content
  // unless overridden too.
  std::optional<std::string> compressedOverride;
};

inline std::string compressForTest(std::uint16_t method, const std::string& data) {
  if (method == 0) return data;
  if (method == 8) {
    z_stream stream{};
    // Negative window bits produce a bare deflate stream, as ZIP stores it, without the zlib
    // header and trailer.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after initialisation; a
    // buffer of that size lets one Z_FINISH call complete.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
  }
  if (method == 12) {
    // Room for incompressible input, which bzip2 can make larger: 1000 bytes get 1000 + 10 + 600 =
    // 1610.
    std::string out(data.size() + data.size() / 100 + 600, '\0');
    // Holds the buffer's capacity going in and the compressed length coming out.
    auto size = static_cast<unsigned int>(out.size());
    BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(data.data()), static_cast<unsigned int>(data.size()),
                             9, 0, 0);
    out.resize(size);
    return out;
  }
  if (method == 93 || method == 20) {
    std::string out(ZSTD_compressBound(data.size()), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 19));
    return out;
  }
  throw std::invalid_argument("no test compressor for method " + std::to_string(method));
}

class TestZipBuilder {
 public:
  TestZipBuilder& add(TestEntry entry) {
    m_entries.push_back(std::move(entry));
    return *this;
  }
  TestZipBuilder& add(std::string name, std::string content, std::uint16_t method = 8) {
    return add(TestEntry{std::move(name), std::move(content), method});
  }
  // Writes every size and offset through the ZIP64 extra field and records.
  TestZipBuilder& zip64() {
    m_zip64 = true;
    return *this;
  }

  // Writes the central directory in the reverse order of the entries' data.
  TestZipBuilder& reverseDirectory() {
    m_reverseDirectory = true;
    return *this;
  }

  std::string build() const {
    std::string out;
    std::vector<std::string> records;
    for (const TestEntry& entry : m_entries) {
      // This reference holds only until the next emplace_back, so it must not be kept beyond one
      // pass of the loop.
      std::string& directory = records.emplace_back();
      std::string compressed =
          entry.compressedOverride ? *entry.compressedOverride : compressForTest(entry.method, entry.content);
      std::uint32_t crc = entry.crcOverride.value_or(static_cast<std::uint32_t>(
          crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size()))));
      std::uint64_t size = entry.sizeOverride.value_or(entry.content.size());
      std::uint16_t flags = static_cast<std::uint16_t>(entry.extraFlags | (entry.dataDescriptor ? 8 : 0));
      // Taken before the header is written, as the directory must point at the header's start.
      // After a plain stored entry "a" holding "hi", the next offset is 30 + 1 + 2 = 33.
      std::uint64_t offset = out.size();
      std::string extra = m_zip64 ? zip64Extra(size, compressed.size(), offset) : std::string();

      put32(out, 0x04034b50);
      put16(out, 45);
      put16(out, flags);
      put16(out, entry.method);
      put32(out, 0);
      bool hideSizes = entry.dataDescriptor;
      put32(out, hideSizes ? 0 : crc);
      // All ones tells a reader to take the value from the ZIP64 extra field.
      put32(out, hideSizes ? 0 : (m_zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(compressed.size())));
      put32(out, hideSizes ? 0 : (m_zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(size)));
      put16(out, static_cast<std::uint16_t>(entry.name.size()));
      put16(out, static_cast<std::uint16_t>(extra.size()));
      out += entry.name;
      out += extra;
      out += compressed;
      if (entry.dataDescriptor) {
        put32(out, 0x08074b50);
        put32(out, crc);
        put32(out, static_cast<std::uint32_t>(compressed.size()));
        put32(out, static_cast<std::uint32_t>(size));
      }

      put32(directory, 0x02014b50);
      put16(directory, 45);
      put16(directory, 45);
      put16(directory, flags);
      put16(directory, entry.method);
      put32(directory, 0);
      put32(directory, crc);
      put32(directory, m_zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(compressed.size()));
      put32(directory, m_zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(size));
      put16(directory, static_cast<std::uint16_t>(entry.name.size()));
      put16(directory, static_cast<std::uint16_t>(extra.size()));
      put16(directory, 0);
      put16(directory, 0);
      put16(directory, 0);
      put32(directory, 0);
      put32(directory, m_zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(offset));
      directory += entry.name;
      directory += extra;
    }
    // Only the records change places; the offsets inside them are already fixed, so each still
    // leads to its own data.
    if (m_reverseDirectory) std::reverse(records.begin(), records.end());
    std::string directory;
    for (const std::string& record : records) directory += record;
    std::uint64_t directoryOffset = out.size();
    out += directory;
    auto count = static_cast<std::uint64_t>(m_entries.size());
    if (m_zip64) {
      std::uint64_t endOffset = out.size();
      put32(out, 0x06064b50);
      // Length of the record after this field: 2 + 2 + 4 + 4 + 4 * 8 = 44. It must change if
      // fields are added.
      put64(out, 44);
      put16(out, 45);
      put16(out, 45);
      put32(out, 0);
      put32(out, 0);
      put64(out, count);
      put64(out, count);
      put64(out, directory.size());
      put64(out, directoryOffset);
      // The locator, which leads a reader to the ZIP64 end record through endOffset.
      put32(out, 0x07064b50);
      put32(out, 0);
      put64(out, endOffset);
      put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, m_zip64 ? 0xFFFF : static_cast<std::uint16_t>(count));
    put16(out, m_zip64 ? 0xFFFF : static_cast<std::uint16_t>(count));
    put32(out, m_zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(directory.size()));
    put32(out, m_zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(directoryOffset));
    put16(out, 0);
    return out;
  }

 private:
  // Low byte first, as ZIP requires: 0x1234 becomes 34 12. Bits above the lowest 16 are dropped.
  static void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
  }
  static void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
  }
  static void put64(std::string& out, std::uint64_t value) {
    put32(out, static_cast<std::uint32_t>(value));
    put32(out, static_cast<std::uint32_t>(value >> 32));
  }
  // Three 8-byte values make the declared 24 bytes, in the fixed order of uncompressed size,
  // compressed size, offset. The same field serves both the local header and the directory record.
  static std::string zip64Extra(std::uint64_t size, std::uint64_t compressedSize, std::uint64_t offset) {
    std::string extra;
    put16(extra, 0x0001);
    put16(extra, 24);
    put64(extra, size);
    put64(extra, compressedSize);
    put64(extra, offset);
    return extra;
  }

  std::vector<TestEntry> m_entries;
  bool m_zip64 = false;
  bool m_reverseDirectory = false;
};

}  // namespace qv::spreadsheet::testing
