#include "spreadsheet/zip/zip_decompress.h"

#include <bzlib.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

// The declared size sizes the buffer in one go (an entry that succeeds
// holds exactly that much), but it is only trusted as far as the limits
// would let the output grow: no more than the entry limit, the remaining
// budget, and what the compressed bytes may expand to under the ratio cap.
std::uint64_t initialCapacity(const OutputBound& bound, std::uint64_t compressedSize) {
  std::uint64_t expandable =
      std::max<std::uint64_t>(compressedSize, 1) * std::min<std::uint64_t>(bound.maxCompressionRatio, 1024);
  return std::min(
      {bound.declaredSize, bound.maxEntrySize, bound.remainingBudget, std::max(expandable, bound.ratioGraceSize)});
}

// Collects decompressed bytes and refuses, chunk by chunk, output that
// passes a limit or the entry's declared size.
class BoundedOutput {
 public:
  BoundedOutput(const OutputBound& bound, std::uint64_t compressedSize, const std::string& entryName)
      : m_bound(bound), m_compressedSize(compressedSize), m_entryName(entryName) {
    m_data.reserve(initialCapacity(bound, compressedSize));
  }

  void append(const char* bytes, std::size_t count) {
    std::uint64_t total = m_data.size() + std::uint64_t{count};
    if (total > m_bound.maxEntrySize) {
      fail("The ZIP entry is larger than the limit of " + std::to_string(m_bound.maxEntrySize) + " bytes.");
    }
    if (total > m_bound.ratioGraceSize &&
        total / std::max<std::uint64_t>(m_compressedSize, 1) > m_bound.maxCompressionRatio) {
      fail("The ZIP entry expands more than " + std::to_string(m_bound.maxCompressionRatio) +
           " times its compressed size; it is refused as a possible decompression bomb.");
    }
    if (total > m_bound.remainingBudget) {
      fail("The archive decompresses to more than the limit of " + std::to_string(m_bound.totalBudget) +
           " bytes in all.");
    }
    if (total > m_bound.declaredSize) fail("The ZIP entry holds more data than its header declares.");
    m_data.append(bytes, count);
  }

  [[noreturn]] void fail(const std::string& message) const { throw ExcelArchiveException(message, m_entryName); }

  std::string take() { return std::move(m_data); }

 private:
  const OutputBound& m_bound;
  std::uint64_t m_compressedSize;
  const std::string& m_entryName;
  std::string m_data;
};

// zlib and libbz2 take at most UINT_MAX input bytes per call.
unsigned int feedSize(std::string_view rest) {
  return static_cast<unsigned int>(std::min<std::size_t>(rest.size(), UINT_MAX));
}

// One deflate decompressor per thread, reset between entries: starting one
// allocates some 40 KB, which for a package of many small parts costs more
// than inflating them.
class Inflater {
 public:
  Inflater() = default;
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() {
    if (m_started) inflateEnd(&m_stream);
  }

  // The decompressor ready for a new entry; nullptr when it cannot start.
  z_stream* fresh() {
    if (!m_started) {
      m_stream = z_stream{};
      m_started = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
      return m_started ? &m_stream : nullptr;
    }
    return inflateReset(&m_stream) == Z_OK ? &m_stream : nullptr;
  }

 private:
  z_stream m_stream{};
  bool m_started = false;
};

void inflateRaw(std::string_view compressed, BoundedOutput& out) {
  thread_local Inflater inflater;
  z_stream* started = inflater.fresh();
  if (!started) out.fail("The deflate decompressor could not be started.");
  z_stream& stream = *started;
  std::array<char, kChunkSize> chunk;
  std::string_view rest = compressed;
  for (;;) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
    stream.avail_in = feedSize(rest);
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = chunk.size();
    unsigned int fed = stream.avail_in;
    int status = inflate(&stream, Z_NO_FLUSH);
    rest.remove_prefix(fed - stream.avail_in);
    out.append(chunk.data(), chunk.size() - stream.avail_out);
    if (status == Z_STREAM_END) return;
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR) {
      out.fail(std::string("The ZIP entry's deflate data is damaged") +
               (stream.msg ? ": " + std::string(stream.msg) : "") + ".");
    }
    if (status == Z_BUF_ERROR && rest.empty()) out.fail("The ZIP entry's deflate data ends too early.");
  }
}

void decompressBzip2(std::string_view compressed, BoundedOutput& out) {
  bz_stream stream{};
  if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) out.fail("The bzip2 decompressor could not be started.");
  std::unique_ptr<bz_stream, int (*)(bz_stream*)> guard(&stream, BZ2_bzDecompressEnd);
  std::array<char, kChunkSize> chunk;
  std::string_view rest = compressed;
  for (;;) {
    stream.next_in = const_cast<char*>(rest.data());
    stream.avail_in = feedSize(rest);
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    unsigned int fed = stream.avail_in;
    int status = BZ2_bzDecompress(&stream);
    std::size_t consumed = fed - stream.avail_in;
    rest.remove_prefix(consumed);
    std::size_t produced = chunk.size() - stream.avail_out;
    out.append(chunk.data(), produced);
    if (status == BZ_STREAM_END) return;
    if (status != BZ_OK) out.fail("The ZIP entry's bzip2 data is damaged.");
    if (consumed == 0 && produced == 0) out.fail("The ZIP entry's bzip2 data ends too early.");
  }
}

void decompressZstd(std::string_view compressed, BoundedOutput& out) {
  std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!context) out.fail("The Zstandard decompressor could not be started.");
  std::array<char, kChunkSize> chunk;
  ZSTD_inBuffer input{compressed.data(), compressed.size(), 0};
  std::size_t status = 1;
  while (input.pos < input.size || status != 0) {
    ZSTD_outBuffer output{chunk.data(), chunk.size(), 0};
    std::size_t before = input.pos;
    status = ZSTD_decompressStream(context.get(), &output, &input);
    if (ZSTD_isError(status)) {
      out.fail("The ZIP entry's Zstandard data is damaged: " + std::string(ZSTD_getErrorName(status)) + ".");
    }
    out.append(chunk.data(), output.pos);
    if (status != 0 && input.pos == before && output.pos == 0) {
      out.fail("The ZIP entry's Zstandard data ends too early.");
    }
  }
}

}  // namespace

bool isSupportedZipMethod(std::uint16_t method) {
  switch (static_cast<ZipMethod>(method)) {
    case ZipMethod::Stored:
    case ZipMethod::Deflate:
    case ZipMethod::Bzip2:
    case ZipMethod::ZstdLegacy:
    case ZipMethod::Zstd: return true;
  }
  return false;
}

std::string decompressZipData(std::uint16_t method, std::string_view compressed, const OutputBound& bound,
                              const std::string& entryName) {
  BoundedOutput out(bound, compressed.size(), entryName);
  switch (static_cast<ZipMethod>(method)) {
    case ZipMethod::Stored: out.append(compressed.data(), compressed.size()); break;
    case ZipMethod::Deflate: inflateRaw(compressed, out); break;
    case ZipMethod::Bzip2: decompressBzip2(compressed, out); break;
    case ZipMethod::ZstdLegacy:
    case ZipMethod::Zstd: decompressZstd(compressed, out); break;
    default: out.fail("The ZIP entry uses compression method " + std::to_string(method) + ", which is not supported.");
  }
  return out.take();
}

}  // namespace qv::spreadsheet
