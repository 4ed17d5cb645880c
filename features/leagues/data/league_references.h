/*
 * Declares how the rest of the league code reaches its collections and documents: a function takes
 * the database and the ids and returns a reference that reads and writes the matching record type.
 * Collection references serve for queries and for new documents, document references for an id the
 * caller already knows. Getting a reference says nothing about whether the document exists; that
 * shows only when it is read.
 */
#pragma once

#include <QString>

#include "features/leagues/models/league_game.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/org_announcement.h"
#include "features/leagues/models/org_audit_entry.h"
#include "features/leagues/models/org_bracket.h"
#include "features/leagues/models/org_division.h"
#include "features/leagues/models/org_pending_invite.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "platform/docdb/database.h"
#include "platform/docdb/typed.h"

namespace qv::leagues {

// The league documents bound to their records. Every id becomes a path
// segment through the database's checked references: an id holding "/",
// or one that is "." or "..", is refused with "invalid-argument".
platform::docdb::TypedCollectionReference<Organization> organizationsCollection(platform::docdb::Database& database);
// For a league that is missing, the reference still works and its snapshot's data() is none, which
// watchOrganization turns into an error.
platform::docdb::TypedDocumentReference<Organization> organizationDocument(platform::docdb::Database& database,
                                                                           const QString& orgId);
platform::docdb::TypedCollectionReference<OrgAdmin> orgAdminsCollection(platform::docdb::Database& database,
                                                                        const QString& orgId);
// Since the uid is the document id, checking one user's role takes a single document read and no
// query.
platform::docdb::TypedDocumentReference<OrgAdmin> orgAdminDocument(platform::docdb::Database& database,
                                                                   const QString& orgId, const QString& uid);
platform::docdb::TypedCollectionReference<OrgSeason> orgSeasonsCollection(platform::docdb::Database& database,
                                                                          const QString& orgId);
// Covers the divisions of all the league's seasons; filter on seasonId to get those of one season.
platform::docdb::TypedCollectionReference<OrgDivision> orgDivisionsCollection(platform::docdb::Database& database,
                                                                              const QString& orgId);
platform::docdb::TypedDocumentReference<OrgDivision> orgDivisionDocument(platform::docdb::Database& database,
                                                                         const QString& orgId,
                                                                         const QString& divisionId);
// Drafts are included, so code that must not show them has to look at the status.
platform::docdb::TypedCollectionReference<OrgAnnouncement> orgAnnouncementsCollection(
    platform::docdb::Database& database, const QString& orgId);
// Meant for an announcement whose id is known; a new one gets its id from doc() without an
// argument on the collection.
platform::docdb::TypedDocumentReference<OrgAnnouncement> orgAnnouncementDocument(platform::docdb::Database& database,
                                                                                 const QString& orgId,
                                                                                 const QString& announcementId);
// Holds games of any season in no promised order, so callers add their own seasonId filter and
// sorting.
platform::docdb::TypedCollectionReference<LeagueGame> orgGamesCollection(platform::docdb::Database& database,
                                                                         const QString& orgId);
platform::docdb::TypedCollectionReference<OrgBracket> orgBracketsCollection(platform::docdb::Database& database,
                                                                            const QString& orgId);
platform::docdb::TypedCollectionReference<OrgAuditEntry> orgAuditLogCollection(platform::docdb::Database& database,
                                                                               const QString& orgId);
// Claimed invites can be among these, so a list of open ones has to filter on `claimed`, as
// watchOrgPendingInvites does.
platform::docdb::TypedCollectionReference<OrgPendingInvite> orgPendingInvitesCollection(
    platform::docdb::Database& database, const QString& orgId);

}  // namespace qv::leagues
