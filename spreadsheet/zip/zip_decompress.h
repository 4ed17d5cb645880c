#pragma once

#include <cstdint>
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

// Decompresses one entry's bytes. Throws ExcelArchiveException, with the
// entry's name as the part, for damaged data, an unsupported method, or
// output past a bound or past the declared size.
std::string decompressZipData(std::uint16_t method, std::string_view compressed, const OutputBound& bound,
                              const std::string& entryName);

}  // namespace qv::spreadsheet
