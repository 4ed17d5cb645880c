#pragma once

#include <QString>

#include "features/teams/models/team_enums.h"
#include "platform/state/notifier.h"

namespace qv::leagues {

// Every settings action of one league: its profile fields (written only
// through the repository's allowed keys) and the callables that end the
// league for someone. One running action makes the whole settings hub
// busy; each operation answers true unless it failed.
class OrgSettingsActions : public platform::state::ActionController {
 public:
  explicit OrgSettingsActions(QString orgId) : m_orgId(std::move(orgId)) {}

  platform::async::Task<bool> setLeagueName(QString name);
  platform::async::Task<bool> setLeagueSport(teams::TeamSport sport);
  platform::async::Task<bool> setLeagueTimezone(QString timezone);
  platform::async::Task<bool> setLeagueColor(QString colorHex);
  platform::async::Task<bool> leaveLeague();
  platform::async::Task<bool> archiveLeague();
  platform::async::Task<bool> unarchiveLeague();

 private:
  platform::async::Task<bool> callForLeague(QString callable);

  QString m_orgId;
};

extern const platform::state::NotifierProvider<OrgSettingsActions>::Family<QString> orgSettingsProvider;

}  // namespace qv::leagues
