#pragma once

#include <QString>
#include <optional>

#include "platform/state/notifier.h"

// Where a signed-in user lands: the invite link opened before signing in, the
// last team and league looked at, and whether the last was a team. Each is
// one unscoped device preference; setters change the value first and then
// write the preference without waiting for the store.
namespace qv::app {

inline constexpr const char* kPendingInviteKey = "pending_invite_location";
inline constexpr const char* kLastViewedTeamKey = "last_viewed_team_id";
inline constexpr const char* kLastViewedLeagueKey = "last_viewed_league_id";
inline constexpr const char* kLastViewedSurfaceKey = "last_viewed_surface";

// A stored text, with the empty text meaning none.
class StoredTextNotifier : public platform::state::Notifier<std::optional<QString>> {
 public:
  explicit StoredTextNotifier(const char* key) : m_key(key) {}
  std::optional<QString> build() override;

 protected:
  void store(std::optional<QString> value);

 private:
  const char* m_key;
};

class PendingInviteNotifier : public StoredTextNotifier {
 public:
  PendingInviteNotifier() : StoredTextNotifier(kPendingInviteKey) {}
  void savePendingInvite(const QString& location) { store(location); }
  void clearPendingInvite() { store(std::nullopt); }
};

class LastViewedTeamNotifier : public StoredTextNotifier {
 public:
  LastViewedTeamNotifier() : StoredTextNotifier(kLastViewedTeamKey) {}
  void saveLastViewedTeam(const QString& teamId) { store(teamId); }
};

class LastViewedLeagueNotifier : public StoredTextNotifier {
 public:
  LastViewedLeagueNotifier() : StoredTextNotifier(kLastViewedLeagueKey) {}
  void saveLastViewedLeague(const QString& leagueId) { store(leagueId); }
};

// True exactly when the stored surface is "team".
class LastViewedWasTeamNotifier : public platform::state::Notifier<bool> {
 public:
  bool build() override;
  // Writes only when the surface changes.
  void saveLastViewedSurface(bool isTeam);
};

extern const platform::state::NotifierProvider<PendingInviteNotifier> pendingInviteProvider;
extern const platform::state::NotifierProvider<LastViewedTeamNotifier> lastViewedTeamProvider;
extern const platform::state::NotifierProvider<LastViewedLeagueNotifier> lastViewedLeagueProvider;
extern const platform::state::NotifierProvider<LastViewedWasTeamNotifier> lastViewedWasTeamProvider;

}  // namespace qv::app
