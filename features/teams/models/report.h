#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::teams {

// reports/{reportId}: what a member sent for review, a message or a
// person. Only the backend writes them, and no client reads them.
inline constexpr const char* kReportsCollection = "reports";

QV_ENUM(ReportKind, message, member);

struct Report {
  std::optional<QString> id;
  QString reporterUid;
  ReportKind kind = ReportKind::message;
  std::optional<QString> teamId;
  std::optional<QString> conversationId;
  std::optional<QString> messageId;
  QString reportedUid;  // the message's sender, or the person reported
  core::DateTime createdAt;

  QV_RECORD(Report, QV_KEY(id), QV_F(reporterUid), QV_F(kind), QV_F(teamId), QV_F(conversationId), QV_F(messageId),
            QV_F(reportedUid), QV_F(createdAt))
};

}  // namespace qv::teams
