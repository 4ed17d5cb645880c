/*
 * Saves player profiles, either the signed-in user's own or the roster part of a given player's.
 * Both methods read their repositories first, wrap the write in a closure and pass it to
 * runAction, whose result they return. The own profile is written in two steps, user document and
 * then roster; the other method touches the roster only. In each path a flag chooses between
 * mergeRosterEntry and mergeRosterFields.
 */
#include "features/teams/state/player_profile_controller.h"

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;

// Makes an empty text the same as a missing one, so an input left blank is passed on as not given.
std::optional<QString> givenText(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  return text;
}

// The parameters are taken by value because a coroutine outlives its call expression: its frame
// owns the copies across each co_await.
async::Task<> saveProfile(accounts::UserRepository users, RosterRepository roster, QString uid, OwnProfile profile,
                          bool wholeEntry) {
  const std::optional<QString> phone = profile.phone.isEmpty() ? std::nullopt : std::optional(profile.phone);
  // The user's fields are saved first and whatever the roster needs. If this throws, the roster is
  // left untouched; if the roster write fails later, these fields are already saved.
  co_await users.saveProfileFields(uid, profile.heightInches, profile.weightLbs, profile.handedness, phone);
  const std::optional<QString> name = givenText(profile.name);
  const std::optional<QString> position = givenText(profile.position);
  // A managerOnly of false does not count as something to save: with no name, position or number
  // beside it, the roster is not written.
  const bool forRoster = name || position || profile.jerseyNumber || profile.managerOnly;
  if (!profile.seasonId || !forRoster) co_return;
  if (wholeEntry) {
    co_await roster.mergeRosterEntry(profile.teamId, *profile.seasonId, uid, name, position, profile.jerseyNumber,
                                     profile.managerOnly);
  } else {
    const std::optional<bool> managerOnly = profile.managerOnly;
    co_await roster.mergeRosterFields(profile.teamId, *profile.seasonId, uid, name, position, profile.jerseyNumber,
                                      managerOnly);
  }
}

async::Task<> saveRoster(RosterRepository roster, QString teamId, QString seasonId, QString uid,
                         std::optional<QString> position, std::optional<int> jerseyNumber, bool hasEntry,
                         std::optional<QString> displayName) {
  if (hasEntry) {
    // An existing entry gets position and number alone. Name and managerOnly are passed as empty
    // optionals, and the displayName argument goes unused.
    const std::optional<QString> noName;
    const std::optional<bool> managerOnlyKept;
    co_await roster.mergeRosterFields(teamId, seasonId, uid, noName, position, jerseyNumber, managerOnlyKept);
  } else {
    // Without an entry a whole one is written, with the display name and managerOnly set to false.
    co_await roster.mergeRosterEntry(teamId, seasonId, uid, displayName, position, jerseyNumber, false);
  }
}

}  // namespace

async::Task<bool> PlayerProfileController::saveOwnProfile(OwnProfile profile, bool wholeEntry) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  // Signed out, the method returns false before runAction, so no action is started.
  if (!uid) co_return false;
  // Held in the coroutine frame until the method ends, which spans the wait for the save.
  const auto keep = keepSelf();
  const accounts::UserRepository users = ref().read(accounts::userRepositoryProvider);
  const RosterRepository roster = ref().read(rosterRepositoryProvider);
  std::function<async::Task<>()> saving = [users, roster, uid = *uid, profile, wholeEntry] {
    return saveProfile(users, roster, uid, profile, wholeEntry);
  };
  const bool saved = co_await runAction(*this, std::move(saving));
  co_return saved;
}

// Here uid comes from the caller and is not compared with the signed-in user. The caller must also
// know whether the player has a roster entry, since hasEntry decides how it is written.
async::Task<bool> PlayerProfileController::saveRosterProfile(QString teamId, QString seasonId, QString uid,
                                                             std::optional<QString> position,
                                                             std::optional<int> jerseyNumber, bool hasEntry,
                                                             std::optional<QString> displayName) {
  const RosterRepository roster = ref().read(rosterRepositoryProvider);
  // Normalised before the capture, so saveRoster sees an empty position as not given.
  const std::optional<QString> given = givenText(position);
  std::function<async::Task<>()> saving = [roster, teamId, seasonId, uid, given, jerseyNumber, hasEntry, displayName] {
    return saveRoster(roster, teamId, seasonId, uid, given, jerseyNumber, hasEntry, displayName);
  };
  const bool saved = co_await runAction(*this, std::move(saving));
  co_return saved;
}

const platform::state::NotifierProvider<PlayerProfileController> playerProfileProvider("playerProfileProvider");

}  // namespace qv::teams
