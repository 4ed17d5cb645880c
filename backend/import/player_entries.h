#pragma once

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace qv::backend::importing {

// One player of an import request that can be invited.
struct PlayerEntry {
  QString playerName;               // trimmed, 1 to 50 characters
  QString email;                    // trimmed and lower-cased
  std::optional<int> jerseyNumber;  // 0 to 99
  std::optional<QString> position;  // trimmed, not blank, within a roster position's length
};

struct PlayerEntries {
  std::vector<PlayerEntry> valid;  // in request order, each e-mail once
  int skipped = 0;                 // entries that do not read, and repeats
};

// The request's players: an entry that is not a map or lacks a usable name
// or e-mail is skipped, as is a later entry with an e-mail already seen.
// A jersey number or position a roster entry could not hold is left out,
// the player kept.
PlayerEntries readPlayerEntries(const QVariantList& players);

}  // namespace qv::backend::importing
