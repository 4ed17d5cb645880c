/*
 * Gives the team feature its typed handles into the document database. Each function takes the
 * database and the ids on the path and hands back a reference, not data; TeamRepository then
 * listens, queries, counts or writes through it. A typed reference turns a snapshot into its
 * record, so a document that does not fit its record fails when it is read, not here. The unread
 * document has no record and stays a plain reference.
 */
#pragma once

#include <QString>

#include "features/teams/models/roster_entry.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_pending_invite.h"
#include "platform/docdb/database.h"
#include "platform/docdb/typed.h"

namespace qv::teams {

// The team documents bound to their records. Every id becomes a path segment
// through the database's checked references: an id holding "/", or one that
// is "." or "..", is refused with "invalid-argument".
platform::docdb::TypedCollectionReference<Team> teamsCollection(platform::docdb::Database& database);
// A refused id throws from this call itself, before there is a stream or a write to carry the
// error. An empty id is refused as well.
platform::docdb::TypedDocumentReference<Team> teamDocument(platform::docdb::Database& database, const QString& teamId);
platform::docdb::TypedCollectionReference<Season> seasonsCollection(platform::docdb::Database& database,
                                                                    const QString& teamId);
platform::docdb::TypedDocumentReference<Season> seasonDocument(platform::docdb::Database& database,
                                                               const QString& teamId, const QString& seasonId);
platform::docdb::TypedCollectionReference<TeamMember> teamMembersCollection(platform::docdb::Database& database,
                                                                            const QString& teamId);
// The uid is the last path segment, but the record reads its uid from the stored data, so a member
// document needs both.
platform::docdb::TypedDocumentReference<TeamMember> teamMemberDocument(platform::docdb::Database& database,
                                                                       const QString& teamId, const QString& uid);
// Entries sit below a season, so one player can have a separate entry in each season.
platform::docdb::TypedCollectionReference<RosterEntry> rosterEntriesCollection(platform::docdb::Database& database,
                                                                               const QString& teamId,
                                                                               const QString& seasonId);
platform::docdb::TypedCollectionReference<TeamPendingInvite> pendingInvitesCollection(
    platform::docdb::Database& database, const QString& teamId);
// teams/{teamId}/unread/{uid}: area name to an unread flag, no record.
platform::docdb::DocumentReference unreadDocument(platform::docdb::Database& database, const QString& teamId,
                                                  const QString& uid);

}  // namespace qv::teams
