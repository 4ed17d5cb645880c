/*
 * Holds one league announcement as a stored record, whose single QV_RECORD list names the stored
 * fields and sets the id apart as the document's key.
 */
#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"

namespace qv::leagues {

// organizations/{orgId}/announcements/{announcementId}. Documents written
// before drafts existed carry no status and were all sent.
struct OrgAnnouncement {
  std::optional<QString> id;
  QString title;
  QString body;
  QString createdBy;
  std::optional<QString> createdByName;
  core::DateTime createdAt;
  // Works with orDefault() below: a document without a status takes this value, so another default
  // would change how announcements older than drafts read.
  OrgAnnouncementStatus status = OrgAnnouncementStatus::sent;
  std::optional<core::DateTime> sentAt;
  int recipientCount = 0;

  QV_RECORD(OrgAnnouncement, QV_KEY(id), QV_F(title), QV_F(body), QV_F(createdBy), QV_F(createdByName), QV_F(createdAt),
            QV_F(status).orDefault(), QV_F(sentAt), QV_F(recipientCount).orDefault())
};

}  // namespace qv::leagues
