#pragma once

#include "core/records/enum_names.h"

namespace qv::leagues {

// Stored by name in these declared orders.
QV_ENUM(OrgStatus, active, archived);
QV_ENUM(OrgAdminRole, owner, admin);
QV_ENUM(OrgSeasonStatus, active, completed);
QV_ENUM(OrgAnnouncementStatus, draft, sent);
QV_ENUM(LeagueGameStatus, scheduled, finalScore);
QV_ENUM(OrgInviteKind, captain, admin, team);
// `unknown` is what an entry reads as when a newer backend logs an action
// this build does not know; it is never written.
QV_ENUM(OrgAuditAction, createdOrganization, linkedTeam, unlinkedTeam, importedTeams, sentAnnouncement, invitedAdmin,
        removedAdmin, transferredOwnership, scheduledGame, recordedResult, startedSeason, archivedOrganization,
        assignedOverseer, unknown);

// Never stored.
QV_ENUM(OrgTeamStatus, gameThisWeek, duesOverdue, dormant, active);
QV_ENUM(OrgMemberFilter, all, managers, players);
QV_ENUM(LeagueTeamCandidateStatus, available, inThisLeague, inAnotherLeague);

}  // namespace qv::leagues
