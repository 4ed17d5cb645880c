#include "backend/leagues/demo_league_removal.h"

#include <QSet>
#include <exception>
#include <optional>
#include <vector>

#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_documents.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/organization.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::Organization;

// Updates and deletes of documents that may be many, committed a batch at a
// time below the store's cap.
class ChunkedWrites {
 public:
  explicit ChunkedWrites(docdb::Database& trusted) : m_trusted(trusted) {}
  void update(const docdb::DocumentReference& ref, docdb::FieldUpdates fields) {
    m_ops.push_back({ref, std::move(fields), false});
  }
  void remove(const docdb::DocumentReference& ref) { m_ops.push_back({ref, {}, true}); }

  async::Task<> commit() {
    constexpr size_t kChunk = 400;
    for (size_t start = 0; start < m_ops.size(); start += kChunk) {
      docdb::WriteBatch batch = m_trusted.batch();
      for (size_t i = start; i < std::min(m_ops.size(), start + kChunk); ++i) {
        if (m_ops[i].remove) {
          batch.deleteDocument(m_ops[i].ref);
        } else {
          batch.update(m_ops[i].ref, m_ops[i].fields);
        }
      }
      co_await batch.commit();
    }
  }

 private:
  struct Op {
    docdb::DocumentReference ref;
    docdb::FieldUpdates fields;
    bool remove;
  };
  docdb::Database& m_trusted;
  std::vector<Op> m_ops;
};

async::Task<std::optional<Organization>> storedDemo(docdb::Database& trusted, QString orgId) {
  const docdb::DocumentReference reference = leagueRef(trusted, orgId);
  const docdb::DocumentSnapshot snapshot = co_await reference.get();
  if (!snapshot.exists()) co_return std::nullopt;
  try {
    Organization league = core::fromData<Organization>(snapshot.data(), snapshot.id());
    co_return league.demo ? std::optional(std::move(league)) : std::nullopt;
  } catch (const std::exception&) {
    co_return std::nullopt;  // a league that does not read is no demo we made
  }
}

async::Task<> dropFromUsers(docdb::Database& trusted, ChunkedWrites& writes, QString field, QString id) {
  const docdb::Query query = trusted.collection(QString::fromLatin1(qv::accounts::kUsersCollection))
                                 .where(field, docdb::FilterOp::ArrayContains, id);
  const docdb::QuerySnapshot users = co_await query.get();
  const docdb::Value removal = docdb::FieldValue::arrayRemove({id});
  for (const docdb::DocumentSnapshot& user : users.docs()) writes.update(user.reference(), {{field, removal}});
}

// The teams naming the league, and those it lists that still exist.
async::Task<std::vector<qv::teams::Team>> teamsOf(docdb::Database& trusted, Organization league) {
  const QString orgId = *league.id;
  const docdb::Query query = trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection))
                                 .where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId);
  const docdb::QuerySnapshot naming = co_await query.get();
  std::vector<qv::teams::Team> teams;
  QSet<QString> seen;
  const auto keep = [&](const docdb::DocumentSnapshot& doc) {
    if (!doc.exists() || seen.contains(doc.id())) return;
    seen.insert(doc.id());
    try {
      teams.push_back(qv::teams::teamFromData(doc.data(), doc.id()));
    } catch (const std::exception&) {
    }
  };
  for (const docdb::DocumentSnapshot& doc : naming.docs()) keep(doc);
  for (const QString& teamId : league.teamIds) {
    if (teamId.isEmpty() || teamId.contains(u'/') || seen.contains(teamId)) continue;
    const docdb::DocumentReference reference = teamRef(trusted, teamId);
    const docdb::DocumentSnapshot doc = co_await reference.get();
    keep(doc);
  }
  co_return teams;
}

}  // namespace

async::Task<> removeDemoLeague(docdb::Database& trusted, QString orgId) {
  async::Task<std::optional<Organization>> reading = storedDemo(trusted, orgId);
  const std::optional<Organization> league = co_await reading;
  if (!league) co_return;
  async::Task<std::vector<qv::teams::Team>> listing = teamsOf(trusted, *league);
  const std::vector<qv::teams::Team> teams = co_await listing;

  // The references first: should a delete fail, nobody is left pointing at
  // a half-removed league, and the next sweep finishes it.
  ChunkedWrites writes(trusted);
  async::Task<> dropping = dropFromUsers(trusted, writes, QStringLiteral("orgIds"), orgId);
  co_await dropping;
  std::vector<docdb::DocumentReference> demoTeams;
  for (const qv::teams::Team& team : teams) {
    const docdb::DocumentReference reference = teamRef(trusted, *team.id);
    // A real team linked into the demo only leaves it.
    if (!team.demo || team.orgId != orgId) {
      if (team.orgId == orgId) writes.update(reference, {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
      continue;
    }
    demoTeams.push_back(reference);
    async::Task<> droppingTeam = dropFromUsers(trusted, writes, QStringLiteral("teamIds"), *team.id);
    co_await droppingTeam;
  }
  const docdb::Query codes = trusted.collection(QString::fromLatin1(kOrgInviteCodesCollection))
                                 .where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId);
  const docdb::QuerySnapshot indexed = co_await codes.get();
  for (const docdb::DocumentSnapshot& entry : indexed.docs()) writes.remove(entry.reference());
  async::Task<> committing = writes.commit();
  co_await committing;

  for (const docdb::DocumentReference& team : demoTeams) co_await trusted.recursiveDelete(team);
  const docdb::DocumentReference leagueDoc = leagueRef(trusted, orgId);
  co_await trusted.recursiveDelete(leagueDoc);
}

}  // namespace qv::backend::leagues
