#pragma once

#include <QString>
#include <optional>

#include "features/accounts/models/firestore_user.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::teams {

// One save of the signed-in member's own profile. Facts about the person go
// to their user document and are shared by all their teams; the rest goes to
// their entry on the season's roster.
struct OwnProfile {
  QString teamId;
  std::optional<QString> seasonId;
  std::optional<QString> name;
  std::optional<QString> position;
  std::optional<int> jerseyNumber;
  bool managerOnly = false;
  std::optional<int> heightInches;
  std::optional<int> weightLbs;
  std::optional<accounts::Handedness> handedness;
  // Empty counts as not given: a stored number is never cleared here.
  QString phone;
};

class PlayerProfileController : public platform::state::ActionController {
 public:
  // The person's fields first (only those given), then, with a season and
  // something for the roster, the member's roster entry: the whole entry
  // with `wholeEntry` (managers), else only the fields given. True when it
  // succeeded; false when it failed or nobody is signed in (then nothing
  // changes, the state included).
  platform::async::Task<bool> saveOwnProfile(OwnProfile profile, bool wholeEntry = false);
  // Any member's position and number for the season, from the profile
  // editor. With an entry only the given fields are merged (an empty one
  // keeps what is stored, `active` and `managerOnly` untouched); without
  // one the whole entry is written, active and not manager-only. An empty
  // position counts as none. True when it succeeded.
  platform::async::Task<bool> saveRosterProfile(QString teamId, QString seasonId, QString uid,
                                                std::optional<QString> position, std::optional<int> jerseyNumber,
                                                bool hasEntry, std::optional<QString> displayName);
};

extern const platform::state::NotifierProvider<PlayerProfileController> playerProfileProvider;

}  // namespace qv::teams
