#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The read side of the sector-based compound file container that holds an
// .xls workbook's streams: the whole file in memory, one stream handed out
// by name. Every fault is an ExcelFormatException carrying only its message.
namespace qv::spreadsheet {

struct CompoundDirectoryEntry {
  std::string name;
  // 1 storage, 2 stream, 5 root storage; other values are kept as read.
  std::uint8_t objectType = 0;
  std::uint32_t startSector = 0;
  std::uint32_t streamSize = 0;
};

// Made by openCompoundFile; it refers to the caller's bytes, which must
// outlive it.
struct CompoundFile {
  std::string_view bytes;
  std::uint32_t sectorSize = 512;
  std::uint32_t miniStreamCutoff = 4096;
  // Entry N is the sector after sector N in its chain.
  std::vector<std::uint32_t> fat;
  std::vector<std::uint32_t> miniFat;
  // In the order the entries lie along the directory chain.
  std::vector<CompoundDirectoryEntry> directory;
  // The regular sectors of the mini stream, in chain order.
  std::vector<std::uint32_t> miniStreamSectors;
};

// A stream's bytes: views of the file's bytes, one for each run of the
// stream's sectors that lie one after another (one view when they all do,
// as writers lay out a large stream), or a copy held here (a stream in
// the mini stream).
class CompoundStream {
 public:
  static CompoundStream view(std::string_view bytes) { return CompoundStream({bytes}, {}, false); }
  static CompoundStream pieces(std::vector<std::string_view> pieces) {
    return CompoundStream(std::move(pieces), {}, false);
  }
  static CompoundStream copy(std::string bytes) { return CompoundStream({}, std::move(bytes), true); }

  // The bytes in order, in the pieces they lie in; none is empty.
  std::vector<std::string_view> pieces() const;
  // The bytes as one view; a stream in several pieces is copied together
  // into the stream the first time.
  std::string_view bytes() const;

 private:
  CompoundStream(std::vector<std::string_view> pieces, std::string copy, bool owned)
      : m_pieces(std::move(pieces)), m_copy(std::move(copy)), m_owned(owned) {}

  std::vector<std::string_view> m_pieces;
  mutable std::string m_copy;
  mutable bool m_owned;
};

// True when the bytes begin with the compound file signature.
bool isCompoundFile(std::string_view bytes);

// Reads the header, the FAT, the directory and the mini FAT.
CompoundFile openCompoundFile(std::string_view bytes);

// The bytes of the first stream entry whose name equals the name when both
// are lower-cased, exactly the entry's stream size; none when there is no
// such entry. A view refers to the file's bytes.
std::optional<CompoundStream> readCompoundStream(const CompoundFile& file, std::string_view name);

}  // namespace qv::spreadsheet
