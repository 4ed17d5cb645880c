/*
 * Keeps the release notes as text built into the program and hands them out by version.
 */
#include "app/update/release_notes.h"

namespace qv::app {

QList<ReleaseNote> releaseNotesFor(const QString& version) {
  // The match is on the exact string: "1.0.1", "1.0" or an empty version gives an empty list, not
  // the nearest notes.
  if (version != QLatin1String("1.0.0")) return {};
  // Readers get the entries in this order, so new features stay ahead of fixes.
  return {
      {ReleaseNoteTag::newFeature,
       QStringLiteral(
           "Quorvale's first release: chat, schedule, polls, dues, and rosters for one team or a whole club.")},
      {ReleaseNoteTag::newFeature,
       QStringLiteral("Schedule now has a Past events view for looking back on the season.")},
      {ReleaseNoteTag::newFeature,
       QStringLiteral("Managers who don't play now show in their own section on the roster.")},
      {ReleaseNoteTag::newFeature,
       QStringLiteral("Chat and poll and payment notifications now lead with your team's name.")},
      {ReleaseNoteTag::fix,
       QStringLiteral("Fixed a chat/schedule/polls unread dot that didn't always clear on revisit.")},
      {ReleaseNoteTag::fix, QStringLiteral("Direct message notifications now open the right conversation.")},
  };
}

}  // namespace qv::app
