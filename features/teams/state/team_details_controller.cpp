/*
 * Runs each change to a team as an action of the controller. A method reads the repository it
 * needs, packs the call and copies of its arguments into a closure, and returns what runAction
 * reports. Name and volleyball format go through the team repository, sport and photo through the
 * functions repository.
 */
#include "features/teams/state/team_details_controller.h"

#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace async = platform::async;

async::Task<bool> TeamDetailsController::rename(QString teamId, QString text) {
  const QString name = text.trimmed();
  // The length is checked after trimming and counts UTF-16 units: 50 pass, 51 do not, and an emoji
  // outside the basic plane takes two.
  if (name.isEmpty() || name.size() > kMaxNameLength) co_return false;
  const TeamRepository teams = ref().read(teamRepositoryProvider);
  std::function<async::Task<>()> renaming = [teams, teamId, name] {
    return teams.updateTeamDetails(teamId, name, std::nullopt);
  };
  const bool renamed = co_await runAction(*this, std::move(renaming));
  co_return renamed;
}

async::Task<bool> TeamDetailsController::changeSport(QString teamId, TeamSport sport) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<>()> changing = [functions, teamId, sport] {
    return functions.changeTeamSport(teamId, sport);
  };
  const bool changed = co_await runAction(*this, std::move(changing));
  co_return changed;
}

async::Task<bool> TeamDetailsController::changeVolleyballFormat(QString teamId, VolleyballFormat format) {
  const TeamRepository teams = ref().read(teamRepositoryProvider);
  std::function<async::Task<>()> changing = [teams, teamId, format] {
    return teams.updateTeamDetails(teamId, std::nullopt, format);
  };
  const bool changed = co_await runAction(*this, std::move(changing));
  co_return changed;
}

namespace {

// Gives runAction a task without a value. The parameters are taken by value, so they live in the
// coroutine's frame until the upload ends.
async::Task<> sendPhoto(TeamFunctionsRepository functions, QString teamId, QByteArray bytes) {
  co_await functions.uploadTeamPhoto(teamId, bytes);
}

}  // namespace

async::Task<bool> TeamDetailsController::uploadPhoto(QString teamId, platform::device::PickedImage image) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  // Only the image's bytes are captured; copying a QByteArray shares its data, so the photo itself
  // is not duplicated here.
  std::function<async::Task<>()> uploading = [functions, teamId, bytes = image.bytes] {
    return sendPhoto(functions, teamId, bytes);
  };
  const bool uploaded = co_await runAction(*this, std::move(uploading));
  co_return uploaded;
}

const platform::state::NotifierProvider<TeamDetailsController> teamDetailsProvider("teamDetailsProvider");

}  // namespace qv::teams
