// The pending-migration marker is read from the device's preferences, which
// anything on the device may have written. Any text must read as a marker
// or as nothing; an escaping exception or a crash is a fault, and so is a
// marker that does not survive writing and reading back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "features/leagues/models/pending_team_migration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::leagues;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto read = decodePendingTeamMigration(text);
  if (read && decodePendingTeamMigration(encodePendingTeamMigration(*read)) != read) std::abort();
  return 0;
}
