#pragma once

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace qv::backend::importing {

// One player of an import request that can be invited.
struct PlayerEntry {
  QString playerName;  // trimmed, 1 to 50 characters
  QString email;       // trimmed and lower-cased
};

struct PlayerEntries {
  std::vector<PlayerEntry> valid;  // in request order, each e-mail once
  int skipped = 0;                 // entries that do not read, and repeats
};

// The request's players: an entry that is not a map or lacks a usable name
// or e-mail is skipped, as is a later entry with an e-mail already seen.
// Jersey numbers and positions are not read: an invite has no place for them.
PlayerEntries readPlayerEntries(const QVariantList& players);

}  // namespace qv::backend::importing
