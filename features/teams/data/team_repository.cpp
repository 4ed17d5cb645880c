/*
 * Implements live views and small writes on a team's documents through one database pointer that
 * the repository does not own, so the database must outlive it. The watch methods build a
 * reference, listen to its snapshots and turn each one into records. The count and the writes are
 * coroutines and take their arguments by value, which keeps these alive in the coroutine frame
 * across a co_await. A bad id therefore throws at once from a watch method, but through the
 * awaited task from a coroutine. Only markAreaRead swallows its failures.
 */
#include "features/teams/data/team_repository.h"

#include <algorithm>

#include "features/teams/data/aggregate_count.h"
#include "features/teams/data/team_references.h"
#include "features/teams/models/team_not_found.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/pipeline.h"
#include "platform/docdb/set_options.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// Names the count in the query and finds it again in the result rows, so both uses must share it.
const QString kCountAlias = QStringLiteral("count");

// Each snapshot yields the full list anew, not a change to the last one. One record that does not
// read fails the whole list for that snapshot.
template <class T>
async::Stream<std::vector<T>> recordsOf(const docdb::TypedQuery<T>& query) {
  return query.snapshots().map([](const docdb::TypedQuerySnapshot<T>& snapshot) { return snapshot.records(); });
}

// Newest first; an undated invite after every dated one.
bool createdEarlierFirst(const TeamPendingInvite& a, const TeamPendingInvite& b) {
  // With a date missing, a comes first only if it is the dated one. Two undated invites compare as
  // equal, which keeps this a strict weak order, as std::stable_sort requires.
  if (!a.createdAt || !b.createdAt) return a.createdAt.has_value() && !b.createdAt.has_value();
  return *a.createdAt > *b.createdAt;
}

}  // namespace

async::Stream<Team> TeamRepository::watchTeam(const QString& teamId) const {
  // Built outside the stream's callback, so a refused id throws to the caller instead of arriving
  // as a stream error.
  const auto document = teamDocument(*m_database, teamId);
  return async::Stream<Team>([document, teamId](async::Sink<Team> sink) {
    return document.snapshots().listen(
        [sink, teamId](const docdb::TypedDocumentSnapshot<Team>& snapshot) {
          std::optional<Team> team;
          try {
            team = snapshot.data();
          } catch (...) {
            // Returning here keeps an unreadable document from also being reported as missing. The
            // error does not close the sink, so a later readable snapshot still delivers a team.
            sink.addError(std::current_exception());
            return;
          }
          if (team) {
            sink.add(*team);
          } else {
            sink.addError(std::make_exception_ptr(TeamNotFoundException(teamId)));
          }
        },
        [sink](std::exception_ptr error) { sink.addError(std::move(error)); }, [sink] { sink.close(); });
  });
}

async::Stream<std::vector<TeamMember>> TeamRepository::watchTeamMembers(const QString& teamId) const {
  return recordsOf<TeamMember>(teamMembersCollection(*m_database, teamId));
}

async::Stream<std::optional<TeamMember>> TeamRepository::watchTeamMember(const QString& teamId,
                                                                         const QString& uid) const {
  return teamMemberDocument(*m_database, teamId, uid)
      .snapshots()
      .map([](const docdb::TypedDocumentSnapshot<TeamMember>& snapshot) { return snapshot.data(); });
}

async::Stream<std::vector<Season>> TeamRepository::watchSeasons(const QString& teamId) const {
  return recordsOf<Season>(
      seasonsCollection(*m_database, teamId).orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending));
}

async::Stream<std::vector<TeamPendingInvite>> TeamRepository::watchPendingInvites(const QString& teamId) const {
  const auto unclaimed =
      pendingInvitesCollection(*m_database, teamId).where(QStringLiteral("claimed"), docdb::FilterOp::Equal, false);
  return unclaimed.snapshots().map([](const docdb::TypedQuerySnapshot<TeamPendingInvite>& snapshot) {
    std::vector<TeamPendingInvite> invites = snapshot.records();
    // Checks the flag again on the record itself, so no invite that reads as claimed gets through,
    // whatever the query delivered.
    std::erase_if(invites, [](const TeamPendingInvite& invite) { return invite.claimed; });
    // The query carries no order, so it is made here. Being stable, the sort leaves invites with
    // equal dates, and undated ones among themselves, in the query's order.
    std::stable_sort(invites.begin(), invites.end(), createdEarlierFirst);
    return invites;
  });
}

async::Task<int> TeamRepository::countTeamMembers(QString teamId) const {
  const QString members = teamMembersCollection(*m_database, teamId).collection().path();
  const std::vector<docdb::Aggregate> count{docdb::Aggregate::countAll(kCountAlias)};
  const docdb::Pipeline pipeline = m_database->pipeline().collection(members).aggregate(count);
  const std::vector<docdb::PipelineResult> rows = co_await pipeline.execute();
  co_return aggregateCount(rows, kCountAlias);
}

async::Task<> TeamRepository::markAreaRead(QString teamId, QString uid, QString area) const {
  docdb::Database& database = *m_database;
  try {
    docdb::Map cleared{{area, false}};
    // Built inside the try, so a refused id is dropped like a failed write.
    const docdb::DocumentReference unread = unreadDocument(database, teamId, uid);
    // Merging creates the document when it is missing and keeps the flags of the other areas.
    const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
    co_await unread.set(std::move(cleared), merge);
    // The flag is written before this point, so a failing chat stamp, for instance for a missing
    // member, leaves it cleared.
    if (area != QLatin1String(kChatArea)) co_return;
    docdb::FieldUpdates stamp{{QStringLiteral("chatLastReadAt"), docdb::FieldValue::serverTimestamp()}};
    const auto member = teamMemberDocument(database, teamId, uid);
    co_await member.update(std::move(stamp));
  } catch (...) {
    // Dropped: an unread mark that did not land waits for the next visit.
  }
}

async::Task<> TeamRepository::updateJersey(QString teamId, JerseyDesign design) const {
  docdb::FieldUpdates jersey{{QStringLiteral("jersey"), core::toData(design)}};
  const auto team = teamDocument(*m_database, teamId);
  co_await team.update(std::move(jersey));
}

async::Task<> TeamRepository::updateTeamDetails(QString teamId, std::optional<QString> name,
                                                std::optional<VolleyballFormat> volleyballFormat) const {
  // An absent argument adds no key, so the stored value of that field stays as it is.
  docdb::FieldUpdates details;
  if (name) details.emplace_back(QStringLiteral("name"), *name);
  if (volleyballFormat) details.emplace_back(QStringLiteral("volleyballFormat"), core::enumName(*volleyballFormat));
  const auto team = teamDocument(*m_database, teamId);
  co_await team.update(std::move(details));
}

async::Task<> TeamRepository::updateMemberRole(QString teamId, QString uid, QString roleName) const {
  docdb::FieldUpdates role{{QStringLiteral("role"), roleName}};
  const auto member = teamMemberDocument(*m_database, teamId, uid);
  co_await member.update(std::move(role));
}

}  // namespace qv::teams
