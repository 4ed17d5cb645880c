#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "platform/state/notifier.h"

// A league's seasons and divisions: starting a season, creating a division
// and choosing its teams.
namespace qv::leagues {

// What startOrgSeason is sent: the name trimmed, the carried teams in order,
// the start day at local midnight in UTC and the weeks only when given, and
// the confirmation only when every team is dropped.
QVariantMap startOrgSeasonRequest(const QString& orgId, bool dropAll, const QString& name,
                                  std::optional<QDate> startDate, const QStringList& teamIds,
                                  std::optional<int> weekCount);

// Starts a season of one league; the state holds the new season's id, none
// at first. A response without a text id fails the action.
class StartLeagueSeasonController : public accounts::ResultController<std::optional<QString>> {
 public:
  explicit StartLeagueSeasonController(QString orgId) : m_orgId(std::move(orgId)) {}

  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  platform::async::Task<> startLeagueSeason(bool dropAll, QString name, std::optional<QDate> startDate,
                                            QStringList teamIds, std::optional<int> weekCount);

 private:
  QString m_orgId;
};

// Writes of a league's divisions.
class OrgDivisionActions : public platform::state::ActionController {
 public:
  platform::async::Task<bool> addDivision(QString name, QString orgId, QString seasonId);
  platform::async::Task<bool> assignTeamsToDivision(QString divisionId, QString orgId, QStringList teamIds);
};

extern const platform::state::NotifierProvider<StartLeagueSeasonController>::Family<QString> startSeasonProvider;
extern const platform::state::NotifierProvider<OrgDivisionActions> orgDivisionActionsProvider;

}  // namespace qv::leagues
