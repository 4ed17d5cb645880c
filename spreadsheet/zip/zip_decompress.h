#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// ZIP compression method ids this reader decompresses. Zstandard has two:
// 93 is the registered one, 20 the id that early writers used.
enum class ZipMethod : std::uint16_t {
  Stored = 0,
  Deflate = 8,
  Bzip2 = 12,
  ZstdLegacy = 20,
  Zstd = 93,
};

bool isSupportedZipMethod(std::uint16_t method);

// The most one decompression may produce, and what to say when it would
// produce more. Checked on every chunk, so a bomb stops at the bound.
struct OutputBound {
  std::uint64_t maxEntrySize;
  std::uint64_t maxCompressionRatio;
  std::uint64_t ratioGraceSize;
  std::uint64_t remainingBudget;
  std::uint64_t totalBudget;  // for the message only
  std::uint64_t declaredSize;
};

// Decompresses one entry's bytes a chunk at a time, each chunk checked
// against the bound before it is handed out. Throws ExcelArchiveException,
// with the entry's name as the part, for damaged data, an unsupported
// method, or output past a bound or past the declared size. The compressed
// bytes, the bound and the name must outlive it.
class ZipDecompressor {
 public:
  static constexpr std::size_t kChunkSize = 64 * 1024;

  ZipDecompressor(std::uint16_t method, std::string_view compressed, const OutputBound& bound,
                  const std::string& entryName);
  ~ZipDecompressor();
  ZipDecompressor(const ZipDecompressor&) = delete;
  ZipDecompressor& operator=(const ZipDecompressor&) = delete;

  // The next piece of the output, valid until the next call; empty once
  // the data has ended.
  std::string_view next();
  // The next piece of the output written into room (not empty) instead, for
  // a reader that keeps it there: how many bytes, 0 once the data has ended.
  std::size_t next(std::span<char> room);
  // Bytes handed out so far.
  std::uint64_t produced() const noexcept { return m_produced; }
  // What the output buffer is best sized to when the whole output is kept.
  std::uint64_t initialCapacity() const;

  class Method;

 private:
  void check(std::size_t count);
  [[noreturn]] void fail(const std::string& message) const;

  const OutputBound& m_bound;
  std::string_view m_compressed;
  const std::string& m_entryName;
  std::uint64_t m_produced = 0;
  // The method's decompressor, made in place: a reader of many small
  // entries makes one per entry.
  static constexpr std::size_t kMethodSpace = 256;
  alignas(std::max_align_t) std::array<std::byte, kMethodSpace> m_methodSpace;
  Method* m_method = nullptr;
  std::unique_ptr<std::array<char, kChunkSize>> m_chunk;
};

// The whole output of one entry's bytes, as ZipDecompressor hands it out.
std::string decompressZipData(std::uint16_t method, std::string_view compressed, const OutputBound& bound,
                              const std::string& entryName);

}  // namespace qv::spreadsheet
