#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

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
  // The bytes as picked (a JPEG), sent as standard Base64; the backend
  // stores the logo and sets the league's logoUrl.
  platform::async::Task<bool> uploadLeagueLogo(QByteArray imageBytes);
  // The league's share id; none when turning the link on failed.
  platform::async::Task<std::optional<QString>> enablePublicLink();
  platform::async::Task<bool> disablePublicLink();
  platform::async::Task<bool> leaveLeague();
  platform::async::Task<bool> archiveLeague();
  platform::async::Task<bool> unarchiveLeague();
  platform::async::Task<bool> deleteLeague();

 private:
  platform::async::Task<bool> callForLeague(QString callable);
  // Calls `callable` for the league; the text its response holds under
  // `key` (a missing or non-text value fails the action) goes to `answer`.
  platform::async::Task<bool> callForText(QString callable, QVariantMap request, QString key,
                                          std::shared_ptr<QString> answer);

  QString m_orgId;
};

extern const platform::state::NotifierProvider<OrgSettingsActions>::Family<QString> orgSettingsProvider;

}  // namespace qv::leagues
