/*
 * Builds the references to a team's documents and subcollections, so that paths and converters are
 * paired in one place. Everything below a team starts from rawTeam, mostly by way of underTeam,
 * and a converter is attached last. Single documents are taken from their typed collection where
 * there is one, which keeps both reading alike. Building a reference reads nothing.
 */
#include "features/teams/data/team_references.h"

#include "core/records/record_converter.h"
#include "features/teams/models/team_paths.h"

namespace qv::teams {

namespace {

namespace docdb = platform::docdb;
using core::records::converter;

// Untyped on purpose: it serves as a step in the path, and the callers choose the converter.
docdb::DocumentReference rawTeam(docdb::Database& database, const QString& teamId) {
  return database.collection(QString::fromLatin1(kTeamsCollection)).doc(teamId);
}

docdb::CollectionReference underTeam(docdb::Database& database, const QString& teamId, const char* collection) {
  return rawTeam(database, teamId).collection(QString::fromLatin1(collection));
}

// Team documents read through teamFromData, so a stray stored "id" never
// fails them.
docdb::Converter<Team> teamConverter() {
  // The document's id is passed beside its data because it comes from the snapshot, not from a
  // stored field. Writing uses the ordinary toData.
  return {
      .fromSnapshot =
          [](const docdb::DocumentSnapshot& snapshot) { return teamFromData(snapshot.data(), snapshot.id()); },
      .toData = [](const Team& team) { return core::toData(team); },
  };
}

}  // namespace

docdb::TypedCollectionReference<Team> teamsCollection(docdb::Database& database) {
  return database.collection(QString::fromLatin1(kTeamsCollection)).withConverter(teamConverter());
}

// Uses the same converter as teamsCollection, so a team reads the same alone or in a list.
docdb::TypedDocumentReference<Team> teamDocument(docdb::Database& database, const QString& teamId) {
  return rawTeam(database, teamId).withConverter(teamConverter());
}

docdb::TypedCollectionReference<Season> seasonsCollection(docdb::Database& database, const QString& teamId) {
  return underTeam(database, teamId, kSeasonsCollection).withConverter(converter<Season>());
}

// Inherits the Season converter from the collection.
docdb::TypedDocumentReference<Season> seasonDocument(docdb::Database& database, const QString& teamId,
                                                     const QString& seasonId) {
  return seasonsCollection(database, teamId).doc(seasonId);
}

docdb::TypedCollectionReference<TeamMember> teamMembersCollection(docdb::Database& database, const QString& teamId) {
  return underTeam(database, teamId, kMembersCollection).withConverter(converter<TeamMember>());
}

docdb::TypedDocumentReference<TeamMember> teamMemberDocument(docdb::Database& database, const QString& teamId,
                                                             const QString& uid) {
  return teamMembersCollection(database, teamId).doc(uid);
}

docdb::TypedCollectionReference<RosterEntry> rosterEntriesCollection(docdb::Database& database, const QString& teamId,
                                                                     const QString& seasonId) {
  // Entries lie beneath a season, one level deeper than the other collections here. raw() drops
  // the Season type to reach the subcollection, which then gets its own converter.
  return seasonDocument(database, teamId, seasonId)
      .raw()
      .collection(QString::fromLatin1(kRosterEntriesCollection))
      .withConverter(converter<RosterEntry>());
}

docdb::TypedCollectionReference<TeamPendingInvite> pendingInvitesCollection(docdb::Database& database,
                                                                            const QString& teamId) {
  return underTeam(database, teamId, kPendingInvitesCollection).withConverter(converter<TeamPendingInvite>());
}

// Has no converter, so callers deal with the plain fields. The document is keyed by uid, one for
// each user within the team.
docdb::DocumentReference unreadDocument(docdb::Database& database, const QString& teamId, const QString& uid) {
  return underTeam(database, teamId, kUnreadCollection).doc(uid);
}

}  // namespace qv::teams
