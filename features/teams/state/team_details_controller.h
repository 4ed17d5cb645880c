#pragma once

#include <QString>

#include "features/teams/models/team_enums.h"
#include "platform/async/task.h"
#include "platform/device/image_picker.h"
#include "platform/state/notifier.h"

namespace qv::teams {

// The team's name, sport, volleyball format and photo, as its admins change
// them from the team settings. Each operation is true when it succeeded.
class TeamDetailsController : public platform::state::ActionController {
 public:
  static constexpr int kMaxNameLength = 50;

  // A trimmed name of 1 to 50 characters; any other returns false at once,
  // without a write and without a change of state.
  platform::async::Task<bool> rename(QString teamId, QString text);
  // Through changeTeamSport, which also clears the running roster's positions.
  platform::async::Task<bool> changeSport(QString teamId, TeamSport sport);
  platform::async::Task<bool> changeVolleyballFormat(QString teamId, VolleyballFormat format);
  // The returned address is not kept: the team stream brings the new photoUrl.
  platform::async::Task<bool> uploadPhoto(QString teamId, platform::device::PickedImage image);
};

extern const platform::state::NotifierProvider<TeamDetailsController> teamDetailsProvider;

}  // namespace qv::teams
