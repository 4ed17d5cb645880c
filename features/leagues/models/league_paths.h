#pragma once

namespace qv::leagues {

// The collection ids under which league data lives, spelled once for the
// client and the server: organizations/{orgId} with admins/{uid},
// seasons/{id}, divisions/{id}, announcements/{id}, games/{id},
// brackets/{id}, auditLog/{id} and pendingInvites/{id}.
inline constexpr const char* kOrganizationsCollection = "organizations";
inline constexpr const char* kAdminsCollection = "admins";
inline constexpr const char* kOrgSeasonsCollection = "seasons";
inline constexpr const char* kDivisionsCollection = "divisions";
inline constexpr const char* kAnnouncementsCollection = "announcements";
inline constexpr const char* kGamesCollection = "games";
inline constexpr const char* kBracketsCollection = "brackets";
inline constexpr const char* kAuditLogCollection = "auditLog";
inline constexpr const char* kOrgPendingInvitesCollection = "pendingInvites";
// orgInviteCodes/{code}: the league and the invite document a league invite
// code names. Only the backend reads or writes it.
inline constexpr const char* kOrgInviteCodesCollection = "orgInviteCodes";
inline constexpr const char* kOrgInviteCodeOrgIdKey = "orgId";
inline constexpr const char* kOrgInviteCodeInviteIdKey = "inviteId";

// The league colour of a league that names none, and of one whose colour
// text cannot be read.
inline constexpr const char* kDefaultLeagueColorHex = "#1F5FA8";
inline constexpr const char* kDefaultLeagueTimezone = "America/New_York";

}  // namespace qv::leagues
