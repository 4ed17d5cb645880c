/*
 * Builds the typed references to the league collections and documents, each bound to the converter
 * of its record type. Subcollections are reached through underOrganization, which starts from
 * organizationDocument, and single documents are reached through their collection's function, so
 * each path is put together in one place. The functions only make references; reading and writing
 * is left to the caller.
 */
#include "features/leagues/data/league_references.h"

#include "core/records/record_converter.h"
#include "features/leagues/models/league_paths.h"

namespace qv::leagues {

namespace {

namespace docdb = platform::docdb;
using core::records::converter;

// Every subcollection hangs off the checked league document.
template <class R>
docdb::TypedCollectionReference<R> underOrganization(docdb::Database& database, const QString& orgId,
                                                     const char* collection) {
  // raw() steps from the typed league document to the untyped reference, because the subcollection
  // holds records of type R and needs its own converter, not the one for Organization.
  return organizationDocument(database, orgId)
      .raw()
      .collection(QString::fromLatin1(collection))
      .withConverter(converter<R>());
}

}  // namespace

docdb::TypedCollectionReference<Organization> organizationsCollection(docdb::Database& database) {
  return database.collection(QString::fromLatin1(kOrganizationsCollection)).withConverter(converter<Organization>());
}

// The subcollection functions pass through here, so an orgId that doc() refuses stops them as
// well, before any subcollection is named.
docdb::TypedDocumentReference<Organization> organizationDocument(docdb::Database& database, const QString& orgId) {
  return organizationsCollection(database).doc(orgId);
}

docdb::TypedCollectionReference<OrgAdmin> orgAdminsCollection(docdb::Database& database, const QString& orgId) {
  return underOrganization<OrgAdmin>(database, orgId, kAdminsCollection);
}

// Admin documents are keyed by uid, so a user has at most one admin record in a league.
docdb::TypedDocumentReference<OrgAdmin> orgAdminDocument(docdb::Database& database, const QString& orgId,
                                                         const QString& uid) {
  return orgAdminsCollection(database, orgId).doc(uid);
}

docdb::TypedCollectionReference<OrgSeason> orgSeasonsCollection(docdb::Database& database, const QString& orgId) {
  return underOrganization<OrgSeason>(database, orgId, kOrgSeasonsCollection);
}

// Divisions sit directly under the league, not under a season; their season is the seasonId field
// that the repository filters on.
docdb::TypedCollectionReference<OrgDivision> orgDivisionsCollection(docdb::Database& database, const QString& orgId) {
  return underOrganization<OrgDivision>(database, orgId, kDivisionsCollection);
}

docdb::TypedDocumentReference<OrgDivision> orgDivisionDocument(docdb::Database& database, const QString& orgId,
                                                               const QString& divisionId) {
  return orgDivisionsCollection(database, orgId).doc(divisionId);
}

// Drafts are kept here too, marked by their status field instead of by a collection of their own.
docdb::TypedCollectionReference<OrgAnnouncement> orgAnnouncementsCollection(docdb::Database& database,
                                                                            const QString& orgId) {
  return underOrganization<OrgAnnouncement>(database, orgId, kAnnouncementsCollection);
}

docdb::TypedDocumentReference<OrgAnnouncement> orgAnnouncementDocument(docdb::Database& database, const QString& orgId,
                                                                       const QString& announcementId) {
  return orgAnnouncementsCollection(database, orgId).doc(announcementId);
}

// Like divisions, games of different seasons lie side by side here and are told apart by seasonId.
docdb::TypedCollectionReference<LeagueGame> orgGamesCollection(docdb::Database& database, const QString& orgId) {
  return underOrganization<LeagueGame>(database, orgId, kGamesCollection);
}

docdb::TypedCollectionReference<OrgBracket> orgBracketsCollection(docdb::Database& database, const QString& orgId) {
  return underOrganization<OrgBracket>(database, orgId, kBracketsCollection);
}

docdb::TypedCollectionReference<OrgAuditEntry> orgAuditLogCollection(docdb::Database& database, const QString& orgId) {
  return underOrganization<OrgAuditEntry>(database, orgId, kAuditLogCollection);
}

docdb::TypedCollectionReference<OrgPendingInvite> orgPendingInvitesCollection(docdb::Database& database,
                                                                              const QString& orgId) {
  return underOrganization<OrgPendingInvite>(database, orgId, kOrgPendingInvitesCollection);
}

}  // namespace qv::leagues
