#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "features/teams/models/roster_entry.h"

class QWidget;

namespace qv::platform::state {
class Container;
}

namespace qv::teams {

// The signed-in member's roster entry for a profile form, read once per
// member and season: the forms render often, the entry is read on its own.
class OwnEntryRead {
 public:
  using Apply = std::function<void(const std::optional<RosterEntry>&)>;

  // Reads the entry when this member or the season's presence is new, and
  // hands it to `apply` if `form` still lives by then. A failed read hands
  // nothing: the form keeps what its fields show and a save writes the
  // entry anyway.
  void request(platform::state::Container& container, QWidget* form, const QString& teamId,
               const std::optional<QString>& uid, const std::optional<QString>& seasonId, Apply apply);

 private:
  std::optional<std::pair<QString, bool>> m_readFor;
};

}  // namespace qv::teams
