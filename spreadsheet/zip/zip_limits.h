#pragma once

#include <cstdint>

namespace qv::spreadsheet {

// Bounds on what decompressing an archive may produce, enforced while the
// data streams out of the decompressor: an archive's own size fields are
// never trusted to bound the work.
struct ZipLimits {
  // Largest decompressed entry.
  std::uint64_t maxEntrySize = 256ull << 20;
  // Largest ratio of decompressed to compressed bytes of one entry, applied
  // once the entry has produced more than ratioGraceSize bytes (small
  // entries of repetitive XML legitimately compress very well).
  std::uint64_t maxCompressionRatio = 500;
  std::uint64_t ratioGraceSize = 4ull << 20;
  // All entries of one archive together, counted once per decompression.
  std::uint64_t totalBudget = 1ull << 30;
};

}  // namespace qv::spreadsheet
