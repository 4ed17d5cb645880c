#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::teams {

// Starts a team's next season.
class StartSeasonController : public platform::state::ActionController {
 public:
  // startTeamSeason with the trimmed name, carrying the roster of
  // `carryFrom` forward. An empty trimmed name returns false at once and
  // leaves the state as it was; otherwise true exactly when the server
  // started the season.
  platform::async::Task<bool> start(QString teamId, QString name, std::optional<QString> carryFrom);
};

extern const platform::state::NotifierProvider<StartSeasonController> startSeasonProvider;

}  // namespace qv::teams
