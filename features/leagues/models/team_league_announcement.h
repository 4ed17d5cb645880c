#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::leagues {

// teams/{teamId}/leagueAnnouncements/{id}: a league announcement as it was
// delivered to one team. Only the backend writes these.
inline constexpr const char* kTeamLeagueAnnouncementsCollection = "leagueAnnouncements";

struct TeamLeagueAnnouncement {
  std::optional<QString> id;
  QString orgId;
  QString orgName = QStringLiteral("Your league");
  QString title;
  QString body;
  std::optional<core::DateTime> sentAt;

  QV_RECORD(TeamLeagueAnnouncement, QV_KEY(id), QV_F(orgId).orDefault(), QV_F(orgName).orDefault(),
            QV_F(title).orDefault(), QV_F(body).orDefault(), QV_F(sentAt))
};

}  // namespace qv::leagues
