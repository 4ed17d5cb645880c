#pragma once

#include <optional>

namespace qv::importing {

// What a finished submission did: the rows it wrote (invitations, games)
// and those the server passed over (a player already on the team or
// invited, or one it could not use).
struct ImportSubmitted {
  int count = 0;
  int skipped = 0;
  std::optional<int> invited;  // captain invites, for league teams

  bool operator==(const ImportSubmitted&) const = default;
};

}  // namespace qv::importing
