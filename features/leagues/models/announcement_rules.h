#pragma once

#include <QString>

#include "features/leagues/models/org_announcement.h"

// What the announcement screens and the backend agree on.
namespace qv::leagues {

// The longest title and message an announcement may carry, in characters
// as the text fields count them.
inline constexpr int kAnnouncementTitleMaxLength = 80;
inline constexpr int kAnnouncementBodyMaxLength = 2000;
// The list offers a search field only above this many announcements.
inline constexpr int kAnnouncementsWithoutSearch = 4;
// How many of its newest league announcements a team shows.
inline constexpr int kTeamAnnouncementsShown = 2;

// Both the trimmed title and the trimmed message hold something.
bool canSubmitAnnouncement(const QString& title, const QString& body);
// A search blank after trimming matches all; otherwise the text as typed,
// lower-cased, must occur in the lower-cased title or body.
bool announcementMatchesSearch(const OrgAnnouncement& announcement, const QString& search);
// "Saved - no one to notify yet." for 0, else "Sent to 1 person." /
// "Sent to 12 people.".
QString announcementSentMessage(int recipientCount);

}  // namespace qv::leagues
