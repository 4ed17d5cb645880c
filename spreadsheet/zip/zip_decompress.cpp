/*
 * Decompresses one ZIP entry in chunks and refuses output that passes its bounds. ZipDecompressor
 * builds one Method object inside its own storage; each call of next() has it fill a room, checks
 * the new total and only then hands the bytes out. The methods report zlib, libbz2 and zstd faults
 * as messages instead of throwing, so the exception that carries the entry's name is raised in one
 * place. Deflate state is shared by the entries of a thread, and decompressZipData gathers the
 * chunks into one string.
 */
#include "spreadsheet/zip/zip_decompress.h"

#include <bzlib.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

// One compression method's decompressor: fills the room with the next
// output and says how much it wrote, 0 once the data has ended; a fault is
// a message for the caller to raise.
class ZipDecompressor::Method {
 public:
  // Virtual because ZipDecompressor destroys the object through a Method pointer, by an explicit
  // destructor call.
  virtual ~Method() = default;
  virtual std::size_t produce(std::span<char> room, std::optional<std::string>& fault) = 0;
};

namespace {

// zlib and libbz2 take at most UINT_MAX bytes of input, and of room, per
// call.
unsigned int feedSize(std::size_t size) { return static_cast<unsigned int>(std::min<std::size_t>(size, UINT_MAX)); }

// One deflate decompressor per thread, reset between entries: starting one
// allocates some 40 KB, which for a package of many small parts costs more
// than inflating them. A decompression that starts while another one of the
// thread is under way gets one of its own.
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
      // Negative window bits select raw deflate, as ZIP entries carry no zlib header or trailer.
      // MAX_WBITS is the largest window and also takes data written with a smaller one.
      m_started = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
      return m_started ? &m_stream : nullptr;
    }
    // The reset keeps the stream's allocations but drops its position, so an entry that failed or
    // was left half read does not affect the next one.
    return inflateReset(&m_stream) == Z_OK ? &m_stream : nullptr;
  }

  // Set by DeflateMethod for as long as it uses the stream. Calling fresh() while it is set would
  // reset a decompression that is still under way.
  bool busy = false;

 private:
  z_stream m_stream{};
  bool m_started = false;
};

class StoredMethod : public ZipDecompressor::Method {
 public:
  explicit StoredMethod(std::string_view data) : m_rest(data) {}

  std::size_t produce(std::span<char> room, std::optional<std::string>&) override {
    // 100,000 stored bytes read into rooms of 65,536 give 65,536, then 34,464, then 0, which is
    // the end signal.
    std::size_t count = std::min(m_rest.size(), room.size());
    std::copy_n(m_rest.data(), count, room.data());
    m_rest.remove_prefix(count);
    return count;
  }

 private:
  std::string_view m_rest;
};

class DeflateMethod : public ZipDecompressor::Method {
 public:
  DeflateMethod(std::string_view compressed, std::optional<std::string>& fault) : m_rest(compressed) {
    thread_local Inflater shared;
    Inflater* inflater = &shared;
    // Happens when two entries are read in turns on one thread. The extra Inflater lives inside
    // this object and is freed with it.
    if (shared.busy) inflater = &m_own.emplace();
    m_stream = inflater->fresh();
    if (!m_stream) {
      fault = "The deflate decompressor could not be started.";
      return;
    }
    inflater->busy = true;
    // Set only after a successful start, so the destructor clears the busy flag only if this
    // object set it.
    m_held = inflater;
  }
  ~DeflateMethod() override {
    if (m_held) m_held->busy = false;
  }

  std::size_t produce(std::span<char> room, std::optional<std::string>& fault) override {
    z_stream& stream = *m_stream;
    while (!m_ended) {
      // Input and room are set again on each pass, since the caller may bring another room each
      // time. The const_cast only satisfies zlib's pointer type; inflate does not write to its
      // input.
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_rest.data()));
      stream.avail_in = feedSize(m_rest.size());
      stream.next_out = reinterpret_cast<Bytef*>(room.data());
      stream.avail_out = feedSize(room.size());
      unsigned int fed = stream.avail_in, offered = stream.avail_out;
      int status = inflate(&stream, Z_NO_FLUSH);
      // avail_in now holds what inflate left over, so the difference is what it consumed. Input
      // beyond the UINT_MAX that one call can take stays in m_rest for a later pass.
      m_rest.remove_prefix(fed - stream.avail_in);
      std::size_t produced = offered - stream.avail_out;
      if (status == Z_STREAM_END) {
        m_ended = true;
      } else if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR) {
        fault = std::string("The ZIP entry's deflate data is damaged") +
                (stream.msg ? ": " + std::string(stream.msg) : "") + ".";
        return produced;
      } else if (status == Z_BUF_ERROR && m_rest.empty()) {
        // Z_BUF_ERROR alone only means that no progress was possible. With the input used up and
        // no Z_STREAM_END seen, the entry is cut short.
        fault = "The ZIP entry's deflate data ends too early.";
        return produced;
      }
      // A pass may consume input without writing anything. Returning 0 then would look like the
      // end of the data, so the loop goes on.
      if (produced > 0) return produced;
    }
    return 0;
  }

 private:
  std::string_view m_rest;
  std::optional<Inflater> m_own;
  Inflater* m_held = nullptr;
  z_stream* m_stream = nullptr;
  bool m_ended = false;
};

class Bzip2Method : public ZipDecompressor::Method {
 public:
  Bzip2Method(std::string_view compressed, std::optional<std::string>& fault) : m_rest(compressed) {
    // The two zeros mean no diagnostic output and the faster algorithm, which uses more memory
    // than the small one.
    m_started = BZ2_bzDecompressInit(&m_stream, 0, 0) == BZ_OK;
    if (!m_started) fault = "The bzip2 decompressor could not be started.";
  }
  ~Bzip2Method() override {
    if (m_started) BZ2_bzDecompressEnd(&m_stream);
  }

  std::size_t produce(std::span<char> room, std::optional<std::string>& fault) override {
    while (!m_ended) {
      m_stream.next_in = const_cast<char*>(m_rest.data());
      m_stream.avail_in = feedSize(m_rest.size());
      m_stream.next_out = room.data();
      m_stream.avail_out = feedSize(room.size());
      unsigned int fed = m_stream.avail_in, offered = m_stream.avail_out;
      int status = BZ2_bzDecompress(&m_stream);
      std::size_t consumed = fed - m_stream.avail_in;
      m_rest.remove_prefix(consumed);
      std::size_t produced = offered - m_stream.avail_out;
      if (status == BZ_STREAM_END) {
        m_ended = true;
      } else if (status != BZ_OK) {
        fault = "The ZIP entry's bzip2 data is damaged.";
        return produced;
      } else if (consumed == 0 && produced == 0) {
        // libbz2 answers BZ_OK even when it has no input left, so a pass that neither consumes nor
        // produces is the sign of truncated data.
        fault = "The ZIP entry's bzip2 data ends too early.";
        return 0;
      }
      if (produced > 0) return produced;
    }
    return 0;
  }

 private:
  std::string_view m_rest;
  bz_stream m_stream{};
  bool m_started = false;
  bool m_ended = false;
};

class ZstdMethod : public ZipDecompressor::Method {
 public:
  ZstdMethod(std::string_view compressed, std::optional<std::string>& fault)
      : m_context(ZSTD_createDCtx(), ZSTD_freeDCtx), m_input{compressed.data(), compressed.size(), 0} {
    if (!m_context) fault = "The Zstandard decompressor could not be started.";
  }

  std::size_t produce(std::span<char> room, std::optional<std::string>& fault) override {
    // Status 0 means a frame is complete and flushed. Remaining input then starts another frame,
    // while a nonzero status with no input left may still mean output held back inside the
    // decoder, so both conditions keep the loop going.
    while (m_input.pos < m_input.size || m_status != 0) {
      ZSTD_outBuffer output{room.data(), room.size(), 0};
      std::size_t before = m_input.pos;
      m_status = ZSTD_decompressStream(m_context.get(), &output, &m_input);
      if (ZSTD_isError(m_status)) {
        fault = "The ZIP entry's Zstandard data is damaged: " + std::string(ZSTD_getErrorName(m_status)) + ".";
        return 0;
      }
      if (m_status != 0 && m_input.pos == before && output.pos == 0) {
        fault = "The ZIP entry's Zstandard data ends too early.";
        return 0;
      }
      if (output.pos > 0) return output.pos;
    }
    return 0;
  }

 private:
  std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> m_context;
  ZSTD_inBuffer m_input;
  // Starts nonzero so that empty input still enters the loop and is reported as ending too early,
  // not as an empty entry.
  std::size_t m_status = 1;
};

template <typename MethodType, std::size_t Space, typename... Arguments>
ZipDecompressor::Method* makeIn(std::array<std::byte, Space>& space, Arguments&&... arguments) {
  // A method that outgrows the space stops the build here instead of overwriting the members
  // behind it.
  static_assert(sizeof(MethodType) <= Space && alignof(MethodType) <= alignof(std::max_align_t));
  // Placement new allocates nothing, so the result must never be passed to delete; its owner calls
  // the destructor by hand.
  return new (space.data()) MethodType(std::forward<Arguments>(arguments)...);
}

}  // namespace

bool isSupportedZipMethod(std::uint16_t method) {
  // The enum has a fixed underlying type, so casting any 16-bit id is valid, and unlisted ones
  // such as 9 fall through to false.
  switch (static_cast<ZipMethod>(method)) {
    case ZipMethod::Stored:
    case ZipMethod::Deflate:
    case ZipMethod::Bzip2:
    case ZipMethod::ZstdLegacy:
    case ZipMethod::Zstd: return true;
  }
  return false;
}

ZipDecompressor::ZipDecompressor(std::uint16_t method, std::string_view compressed, const OutputBound& bound,
                                 const std::string& entryName)
    : m_bound(bound), m_compressed(compressed), m_entryName(entryName) {
  std::optional<std::string> fault;
  switch (static_cast<ZipMethod>(method)) {
    case ZipMethod::Stored: m_method = makeIn<StoredMethod>(m_methodSpace, compressed); break;
    case ZipMethod::Deflate: m_method = makeIn<DeflateMethod>(m_methodSpace, compressed, fault); break;
    case ZipMethod::Bzip2: m_method = makeIn<Bzip2Method>(m_methodSpace, compressed, fault); break;
    case ZipMethod::ZstdLegacy:
    case ZipMethod::Zstd: m_method = makeIn<ZstdMethod>(m_methodSpace, compressed, fault); break;
    default: fail("The ZIP entry uses compression method " + std::to_string(method) + ", which is not supported.");
  }
  if (fault) {
    // A constructor that throws runs no destructor of its own.
    m_method->~Method();
    fail(*fault);
  }
}

// m_method is never null here: a constructor that finds no method throws, and then this destructor
// does not run.
ZipDecompressor::~ZipDecompressor() { m_method->~Method(); }

std::string_view ZipDecompressor::next() {
  // Allocated on first use, so a reader that only passes its own room never pays for the 64 KB.
  if (!m_chunk) m_chunk = std::make_unique_for_overwrite<std::array<char, kChunkSize>>();
  return std::string_view(m_chunk->data(), next(*m_chunk));
}

std::size_t ZipDecompressor::next(std::span<char> room) {
  std::optional<std::string> fault;
  std::size_t count = m_method->produce(room, fault);
  // The bounds are checked before the fault, so a chunk that breaks a limit and also hits damage
  // is reported as over the limit. m_produced grows only once both have passed.
  check(count);
  if (fault) fail(*fault);
  m_produced += count;
  return count;
}

// The declared size sizes the buffer in one go (an entry that succeeds
// holds exactly that much), but it is only trusted as far as the limits
// would let the output grow: no more than the entry limit, the remaining
// budget, and what the compressed bytes may expand to under the ratio cap.
std::uint64_t ZipDecompressor::initialCapacity() const {
  // An empty entry counts as one byte, and the ratio is capped at 1024 so that a huge configured
  // ratio cannot overflow the product. With 1,000 compressed bytes, a ratio of 100 and a grace
  // size of 1,000,000, a declared size of 4,000,000 yields 1,000,000 if the other limits are
  // higher.
  std::uint64_t expandable =
      std::max<std::uint64_t>(m_compressed.size(), 1) * std::min<std::uint64_t>(m_bound.maxCompressionRatio, 1024);
  return std::min({m_bound.declaredSize, m_bound.maxEntrySize, m_bound.remainingBudget,
                   std::max(expandable, m_bound.ratioGraceSize)});
}

// Refuses output that passes a limit or the entry's declared size.
void ZipDecompressor::check(std::size_t count) {
  std::uint64_t total = m_produced + std::uint64_t{count};
  if (total > m_bound.maxEntrySize) {
    fail("The ZIP entry is larger than the limit of " + std::to_string(m_bound.maxEntrySize) + " bytes.");
  }
  // Small outputs are exempt from the ratio test up to the grace size. The division rounds down:
  // with 10 compressed bytes and a ratio of 100, a total of 1,009 passes and 1,010 is refused.
  if (total > m_bound.ratioGraceSize &&
      total / std::max<std::uint64_t>(m_compressed.size(), 1) > m_bound.maxCompressionRatio) {
    fail("The ZIP entry expands more than " + std::to_string(m_bound.maxCompressionRatio) +
         " times its compressed size; it is refused as a possible decompression bomb.");
  }
  if (total > m_bound.remainingBudget) {
    fail("The archive decompresses to more than the limit of " + std::to_string(m_bound.totalBudget) +
         " bytes in all.");
  }
  if (total > m_bound.declaredSize) fail("The ZIP entry holds more data than its header declares.");
}

void ZipDecompressor::fail(const std::string& message) const { throw ExcelArchiveException(message, m_entryName); }

std::string decompressZipData(std::uint16_t method, std::string_view compressed, const OutputBound& bound,
                              const std::string& entryName) {
  ZipDecompressor decompressor(method, compressed, bound, entryName);
  std::string data;
  data.reserve(decompressor.initialCapacity());
  // An empty chunk can only mean the end, as the methods keep looping until they have output, a
  // fault or the end. An exception discards what was gathered.
  for (std::string_view chunk = decompressor.next(); !chunk.empty(); chunk = decompressor.next()) data.append(chunk);
  return data;
}

}  // namespace qv::spreadsheet
