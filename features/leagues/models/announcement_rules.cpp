/*
 * Decides whether an announcement may be submitted or matches a search, and words the report after
 * sending, all from the arguments alone.
 */
#include "features/leagues/models/announcement_rules.h"

namespace qv::leagues {

bool canSubmitAnnouncement(const QString& title, const QString& body) {
  return !title.trimmed().isEmpty() && !body.trimmed().isEmpty();
}

bool announcementMatchesSearch(const OrgAnnouncement& announcement, const QString& search) {
  if (search.trimmed().isEmpty()) return true;
  // Only the blank check trims. The needle keeps its spaces, so "rain " needs a space after the
  // word.
  const QString needle = search.toLower();
  return announcement.title.toLower().contains(needle) || announcement.body.toLower().contains(needle);
}

QString announcementSentMessage(int recipientCount) {
  if (recipientCount == 0) return QStringLiteral("Saved - no one to notify yet.");
  return QStringLiteral("Sent to ") + QString::number(recipientCount) +
         (recipientCount == 1 ? QStringLiteral(" person.") : QStringLiteral(" people."));
}

}  // namespace qv::leagues
