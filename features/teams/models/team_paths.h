#pragma once

namespace qv::teams {

// The collection ids under which team data lives, spelled once for the
// client and the server: teams/{teamId} with members/{uid},
// seasons/{seasonId}/rosterEntries/{uid}, pendingInvites/{id} and
// unread/{uid}. Ids join them only through the database's checked
// references, never by text.
inline constexpr const char* kTeamsCollection = "teams";
inline constexpr const char* kMembersCollection = "members";
inline constexpr const char* kSeasonsCollection = "seasons";
inline constexpr const char* kRosterEntriesCollection = "rosterEntries";
inline constexpr const char* kPendingInvitesCollection = "pendingInvites";
inline constexpr const char* kUnreadCollection = "unread";

// The areas of a member's unread document.
inline constexpr const char* kScheduleArea = "schedule";
inline constexpr const char* kChatArea = "chat";
inline constexpr const char* kPollsArea = "polls";
inline constexpr const char* kPaymentsArea = "payments";

}  // namespace qv::teams
