/*
 * Serves the league data as live streams, one-time reads and a few direct writes. The watch
 * methods build a query or document reference, and those that carry lists hand it to recordsOf,
 * which turns each snapshot into records. Lookups over many ids fan out into several reads joined
 * with whenAll: organizationsByIds works per chunk of ids, emailsByUid per user. The repository
 * holds only a database pointer, so its calls share no cached state and need no particular order.
 */
#include "features/leagues/data/organization_repository.h"

#include <algorithm>

#include "core/records/enum_names.h"
#include "core/records/record_converter.h"
#include "features/accounts/data/user_repository.h"
#include "features/leagues/data/league_references.h"
#include "features/leagues/models/organization_unavailable.h"
#include "features/teams/data/team_references.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// Each event carries the full list of the snapshot's records, so a listener replaces what it holds
// instead of merging.
template <class T>
async::Stream<std::vector<T>> recordsOf(const docdb::TypedQuery<T>& query) {
  return query.snapshots().map([](const docdb::TypedQuerySnapshot<T>& snapshot) { return snapshot.records(); });
}

// Every id goes through the checked reference first: an id that is not a
// single segment fails the query instead of matching a path.
docdb::TypedQuery<Organization> byIdsQuery(docdb::Database& database, const QList<QString>& ids) {
  // The number of ids is not checked here; a caller with more than kOrgIdsPerQuery has to split
  // them first, as organizationsByIds does.
  docdb::Array values;
  values.reserve(static_cast<size_t>(ids.size()));
  for (const QString& id : ids) values.emplace_back(organizationDocument(database, id).id());
  return organizationsCollection(database).where(docdb::FieldPath::documentId(), docdb::FilterOp::In,
                                                 std::move(values));
}

// The query is taken by value because a coroutine keeps its own parameters alive across co_await.
// A reference would point at the loop's local query in organizationsByIds, which is gone once that
// iteration ends.
async::Task<std::vector<Organization>> readChunk(docdb::TypedQuery<Organization> query) {
  const docdb::TypedQuerySnapshot<Organization> snapshot = co_await query.get();
  co_return snapshot.records();
}

// A failed or undecodable user read, or a uid that names no document,
// leaves only that uid out.
async::Task<std::optional<QString>> emailOf(docdb::Database* database, QString uid) {
  // Making the reference sits inside the try as well, since a uid unfit for a path can already
  // fail there. Nothing thrown here may reach the whenAll in emailsByUid, where it would concern
  // all the other users too.
  try {
    const auto user = accounts::userDocument(*database, uid);
    const docdb::TypedDocumentSnapshot<accounts::FirestoreUser> snapshot = co_await user.get();
    const std::optional<accounts::FirestoreUser> read = snapshot.data();
    if (!read || !read->email) co_return std::nullopt;
    co_return *read->email;
  } catch (...) {
    co_return std::nullopt;
  }
}

}  // namespace

// Written as its own stream and not with map, because a missing document has to become an error
// event without ending the stream. The listener stays attached after addError, so a league written
// later still arrives through sink.add.
async::Stream<Organization> OrganizationRepository::watchOrganization(const QString& orgId) const {
  const auto document = organizationDocument(*m_database, orgId);
  // The reference and the id are captured by copy, since the listener can run long after this
  // method has returned and the caller's orgId is gone.
  return async::Stream<Organization>([document, orgId](async::Sink<Organization> sink) {
    return document.snapshots().listen(
        [sink, orgId](const docdb::TypedDocumentSnapshot<Organization>& snapshot) {
          std::optional<Organization> organization;
          // data() decodes the document and can throw. The error is passed to the sink, and the
          // return keeps an unreadable league from being reported as a missing one as well.
          try {
            organization = snapshot.data();
          } catch (...) {
            sink.addError(std::current_exception());
            return;
          }
          if (organization) {
            sink.add(*organization);
          } else {
            sink.addError(std::make_exception_ptr(OrganizationUnavailableException(orgId)));
          }
        },
        [sink](std::exception_ptr error) { sink.addError(std::move(error)); }, [sink] { sink.close(); });
  });
}

// The ids go into one live query without being split, so the caller has to keep the list within
// kOrgIdsPerQuery.
async::Stream<std::vector<Organization>> OrganizationRepository::watchOrganizationsByIds(
    const QList<QString>& orgIds) const {
  return recordsOf<Organization>(byIdsQuery(*m_database, orgIds));
}

async::Task<std::vector<Organization>> OrganizationRepository::organizationsByIds(QList<QString> orgIds) const {
  std::vector<async::Task<std::vector<Organization>>> chunks;
  // With 70 ids, `start` takes the values 0, 30 and 60 and the chunks hold 30, 30 and 10 ids;
  // mid() stops at the end of the list, so the last chunk needs no special case. An empty list
  // starts no query.
  for (qsizetype start = 0; start < orgIds.size(); start += kOrgIdsPerQuery) {
    const docdb::TypedQuery<Organization> query = byIdsQuery(*m_database, orgIds.mid(start, kOrgIdsPerQuery));
    chunks.push_back(readChunk(query));
  }
  std::vector<std::vector<Organization>> answered = co_await async::whenAll(std::move(chunks));
  std::vector<Organization> organizations;
  for (std::vector<Organization>& chunk : answered) {
    std::move(chunk.begin(), chunk.end(), std::back_inserter(organizations));
  }
  // The answers are joined chunk by chunk, so without this sort the order would depend on where
  // the list was split. Duplicates are not dropped: an id that falls into two chunks comes back
  // twice.
  std::stable_sort(organizations.begin(), organizations.end(),
                   [](const Organization& a, const Organization& b) { return a.id < b.id; });
  co_return organizations;
}

async::Stream<std::vector<OrgAdmin>> OrganizationRepository::watchOrgAdmins(const QString& orgId) const {
  return recordsOf<OrgAdmin>(orgAdminsCollection(*m_database, orgId));
}

async::Stream<std::optional<OrgAdmin>> OrganizationRepository::watchMyOrgAdmin(const QString& orgId,
                                                                               const QString& uid) const {
  // A missing document is an ordinary value here, because not being an admin is a normal state;
  // watchOrganization treats the same case as an error.
  return orgAdminDocument(*m_database, orgId, uid)
      .snapshots()
      .map([](const docdb::TypedDocumentSnapshot<OrgAdmin>& snapshot) { return snapshot.data(); });
}

async::Stream<std::vector<teams::Team>> OrganizationRepository::watchOrgTeams(const QString& orgId) const {
  // Teams live in a collection of their own and point to the league by a field, so this is a
  // filter and not a subcollection read.
  return recordsOf<teams::Team>(
      teams::teamsCollection(*m_database).where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId));
}

async::Stream<std::vector<OrgSeason>> OrganizationRepository::watchOrgSeasons(const QString& orgId) const {
  return recordsOf<OrgSeason>(
      orgSeasonsCollection(*m_database, orgId).orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending));
}

async::Stream<std::vector<OrgDivision>> OrganizationRepository::watchOrgDivisions(const QString& orgId,
                                                                                  const QString& seasonId) const {
  // No order is asked for, so callers must not rely on one; the same goes for the brackets below.
  return recordsOf<OrgDivision>(
      orgDivisionsCollection(*m_database, orgId).where(QStringLiteral("seasonId"), docdb::FilterOp::Equal, seasonId));
}

async::Stream<std::vector<OrgAnnouncement>> OrganizationRepository::watchOrgAnnouncements(const QString& orgId) const {
  // The status is not filtered, so drafts appear in this list and count towards the limit.
  return recordsOf<OrgAnnouncement>(orgAnnouncementsCollection(*m_database, orgId)
                                        .orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending)
                                        .limit(kAnnouncementsShown));
}

async::Stream<std::vector<LeagueGame>> OrganizationRepository::watchOrgGames(const QString& orgId,
                                                                             const QString& seasonId) const {
  return recordsOf<LeagueGame>(orgGamesCollection(*m_database, orgId)
                                   .where(QStringLiteral("seasonId"), docdb::FilterOp::Equal, seasonId)
                                   .orderBy(QStringLiteral("startTime"), docdb::Direction::Ascending));
}

async::Stream<std::vector<OrgBracket>> OrganizationRepository::watchOrgBrackets(const QString& orgId,
                                                                                const QString& seasonId) const {
  return recordsOf<OrgBracket>(
      orgBracketsCollection(*m_database, orgId).where(QStringLiteral("seasonId"), docdb::FilterOp::Equal, seasonId));
}

async::Stream<std::vector<OrgAuditEntry>> OrganizationRepository::watchOrgAuditLog(const QString& orgId) const {
  return recordsOf<OrgAuditEntry>(orgAuditLogCollection(*m_database, orgId)
                                      .orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending)
                                      .limit(kAuditEntriesShown));
}

async::Stream<std::vector<OrgPendingInvite>> OrganizationRepository::watchOrgPendingInvites(
    const QString& orgId) const {
  return recordsOf<OrgPendingInvite>(
      orgPendingInvitesCollection(*m_database, orgId).where(QStringLiteral("claimed"), docdb::FilterOp::Equal, false));
}

async::Stream<std::vector<TeamLeagueAnnouncement>> OrganizationRepository::watchTeamLeagueAnnouncements(
    const QString& teamId) const {
  // This subcollection belongs to the team document and not to the league's, so underOrganization
  // cannot build it and the same raw() and converter steps are repeated here.
  const docdb::TypedCollectionReference<TeamLeagueAnnouncement> delivered =
      teams::teamDocument(*m_database, teamId)
          .raw()
          .collection(QString::fromLatin1(kTeamLeagueAnnouncementsCollection))
          .withConverter(core::records::converter<TeamLeagueAnnouncement>());
  return recordsOf<TeamLeagueAnnouncement>(
      delivered.orderBy(QStringLiteral("sentAt"), docdb::Direction::Descending).limit(kTeamAnnouncementsRead));
}

async::Task<std::map<QString, QString>> OrganizationRepository::emailsByUid(QList<QString> uids) const {
  // Repeated uids are dropped before reading, so a user is fetched once: a, b, a becomes a, b. The
  // contains() scan makes the cost grow with the square of the number of distinct uids.
  QList<QString> unique;
  for (const QString& uid : uids) {
    if (!unique.contains(uid)) unique << uid;
  }
  std::vector<async::Task<std::optional<QString>>> reads;
  for (const QString& uid : unique) reads.push_back(emailOf(m_database, uid));
  const std::vector<std::optional<QString>> emails = co_await async::whenAll(std::move(reads));
  std::map<QString, QString> byUid;
  // Relies on whenAll answering in the order of its tasks, so that emails[i] belongs to unique[i].
  // If only a has an e-mail among a and b, the map holds a alone. Being a std::map, it is iterated
  // in uid order and not in the order of the request.
  for (qsizetype i = 0; i < unique.size(); ++i) {
    if (emails[static_cast<size_t>(i)]) byUid.emplace(unique[i], *emails[static_cast<size_t>(i)]);
  }
  co_return byUid;
}

async::Task<std::vector<TeamMemberWithId>> OrganizationRepository::teamMembersWithIds(QString teamId) const {
  const auto members = teams::teamMembersCollection(*m_database, teamId);
  const docdb::TypedQuerySnapshot<teams::TeamMember> snapshot = co_await members.get();
  std::vector<teams::TeamMember> records = snapshot.records();
  // Records and documents are matched by position, so both have to come from this one snapshot;
  // the id is taken from the document, not from a field of the record.
  const std::vector<docdb::DocumentSnapshot>& documents = snapshot.raw().docs();
  std::vector<TeamMemberWithId> pairs;
  for (size_t i = 0; i < records.size(); ++i)
    pairs.push_back(TeamMemberWithId{std::move(records[i]), documents[i].id()});
  co_return pairs;
}

async::Task<> OrganizationRepository::updateOrgFields(QString orgId, OrgFieldChanges changes) const {
  // A change left empty is not sent, so its stored value stays as it is. It also means that this
  // method can set a key but not remove one.
  docdb::FieldUpdates fields;
  if (changes.name) fields.emplace_back(QStringLiteral("name"), *changes.name);
  if (changes.sport) fields.emplace_back(QStringLiteral("sport"), core::enumName(*changes.sport));
  if (changes.timezone) fields.emplace_back(QStringLiteral("timezone"), *changes.timezone);
  if (changes.colorHex) fields.emplace_back(QStringLiteral("colorHex"), *changes.colorHex);
  const auto document = organizationDocument(*m_database, orgId);
  co_await document.update(std::move(fields));
}

async::Task<QString> OrganizationRepository::saveAnnouncementDraft(QString orgId, std::optional<QString> draftId,
                                                                   QString title, QString body, QString createdBy,
                                                                   std::optional<QString> createdByName) const {
  // On this path the author arguments are ignored: the stored createdBy, createdByName, createdAt
  // and status stay untouched. The status is not checked either, so the caller must pass the id of
  // a draft.
  if (draftId) {
    docdb::FieldUpdates fields{{QStringLiteral("title"), title}, {QStringLiteral("body"), body}};
    const auto existing = orgAnnouncementDocument(*m_database, orgId, *draftId);
    co_await existing.update(std::move(fields));
    co_return QString(*draftId);
  }
  OrgAnnouncement draft;
  draft.title = title;
  draft.body = body;
  draft.createdBy = createdBy;
  draft.createdByName = createdByName;
  // The time comes from the clock of the machine running this code, and watchOrgAnnouncements
  // sorts by it.
  draft.createdAt = core::DateTime::now();
  draft.status = OrgAnnouncementStatus::draft;
  // doc() without an argument gives a reference with a new id before anything is written; the id
  // is returned only once set has completed, so a failed write yields no id.
  const auto created = orgAnnouncementsCollection(*m_database, orgId).doc();
  co_await created.set(draft);
  co_return created.id();
}

// Deletes the document whatever its status, so any rule about which announcements may go has to be
// kept by the caller.
async::Task<> OrganizationRepository::deleteAnnouncement(QString orgId, QString announcementId) const {
  const auto document = orgAnnouncementDocument(*m_database, orgId, announcementId);
  co_await document.deleteDocument();
}

// Leaves the record's team list at its default; setDivisionTeams fills it in a separate write,
// using the id returned here.
async::Task<QString> OrganizationRepository::createDivision(QString orgId, QString name, QString seasonId) const {
  OrgDivision division;
  division.name = name;
  division.seasonId = seasonId;
  division.createdAt = core::DateTime::now();
  const auto created = orgDivisionsCollection(*m_database, orgId).doc();
  co_await created.set(division);
  co_return created.id();
}

async::Task<> OrganizationRepository::setDivisionTeams(QString orgId, QString divisionId,
                                                       QList<QString> teamIds) const {
  // The list is replaced as a whole, not merged: with a and b stored, passing b and c leaves b and
  // c, and an empty list removes all teams. Callers therefore pass the complete list, and of two
  // overlapping saves the later one wins.
  docdb::Array ids;
  for (const QString& teamId : teamIds) ids.emplace_back(teamId);
  docdb::FieldUpdates fields{{QStringLiteral("teamIds"), std::move(ids)}};
  const auto document = orgDivisionDocument(*m_database, orgId, divisionId);
  co_await document.update(std::move(fields));
}

}  // namespace qv::leagues
