#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "features/leagues/models/league_team_candidate.h"
#include "features/teams/models/team_enums.h"
#include "platform/state/notifier.h"

// The actions that bring a team into a league.
namespace qv::leagues {

// The league's team code, made by createLeagueTeamInvite; none at first.
// The code lives only as long as the card that shows it watches.
class LeagueTeamInviteController : public accounts::ResultController<std::optional<QString>> {
 public:
  explicit LeagueTeamInviteController(QString orgId) : m_orgId(std::move(orgId)) {}
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  platform::async::Task<> createInvite();

 private:
  QString m_orgId;
};

// Redeems a league team code for one of the user's teams; the state holds
// what the backend answered, none at first.
class JoinLeagueTeamController : public accounts::ResultController<std::optional<LeagueTeamJoinResult>> {
 public:
  platform::state::AsyncValue<std::optional<LeagueTeamJoinResult>> build() override {
    return platform::state::AsyncValue<std::optional<LeagueTeamJoinResult>>::data(std::nullopt);
  }
  // `clearPendingInvite` runs once the code is redeemed, before the result
  // is stored (the app keeps the pending invite location above this layer).
  platform::async::Task<> redeem(QString code, QString teamId, std::function<void()> clearPendingInvite);
};

// Links a team the admin manages, or creates a new one, inside the league;
// the state holds that team's id, none at first.
class LeagueTeamLinkController : public accounts::ResultController<std::optional<QString>> {
 public:
  explicit LeagueTeamLinkController(QString orgId) : m_orgId(std::move(orgId)) {}
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  platform::async::Task<> linkTeam(QString teamId);
  // `name` arrives trimmed; no season is made.
  platform::async::Task<> createTeamInLeague(QString name, teams::TeamSport sport);

 private:
  QString m_orgId;
};

extern const platform::state::NotifierProvider<LeagueTeamInviteController>::Family<QString> leagueTeamInviteProvider;
extern const platform::state::NotifierProvider<JoinLeagueTeamController> joinLeagueTeamProvider;
extern const platform::state::NotifierProvider<LeagueTeamLinkController>::Family<QString> leagueTeamLinkProvider;

}  // namespace qv::leagues
