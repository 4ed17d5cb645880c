/*
 * Removes demo leagues whose time is up, on a repeating timer. The constructor sets a first timer
 * with no delay; when it fires, run() sets the next one and spawns a sweep, which queries the demo
 * leagues and passes the expired ones to removeDemoLeague one after another. A flag shared between
 * the object and the spawned sweep keeps two sweeps from overlapping.
 */
#include "backend/leagues/demo_league_sweep.h"

#include <QtGlobal>
#include <exception>

#include "backend/leagues/demo_league_removal.h"
#include "backend/leagues/league_documents.h"
#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/organization.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::Organization;

// The 24 hours of kDemoLifetime as 86400, for addSeconds.
constexpr std::int64_t kLifetimeSeconds = std::chrono::seconds(kDemoLifetime).count();

// The stored expiry wins over the one worked out from createdAt. The limit is inclusive: a league
// that expires exactly at `now` has expired.
bool hasExpired(const Organization& league, const core::DateTime& now) {
  const core::DateTime expiry = league.demoExpiresAt.value_or(league.createdAt.addSeconds(kLifetimeSeconds));
  return expiry <= now;
}

// Takes the flag as its own shared pointer, so it can still be cleared if the DemoLeagueSweep is
// destroyed in the meantime. The database and clock are plain references and must outlive the
// sweep.
async::Task<> sweepOnce(docdb::Database& trusted, async::Clock& clock, std::shared_ptr<bool> running) {
  // Cleared however the sweep ends, so a failure does not stop the next.
  struct Finished {
    std::shared_ptr<bool> running;
    ~Finished() { *running = false; }
  } finished{std::move(running)};
  async::Task<int> sweeping = sweepExpiredDemoLeagues(trusted, nowOf(clock));
  const int removed = co_await sweeping;
  if (removed > 0) qInfo("[leagues] removed %d expired demo league(s)", removed);
}

}  // namespace

async::Task<int> sweepExpiredDemoLeagues(docdb::Database& trusted, core::DateTime now) {
  const docdb::Query query = trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
                                 .where(QStringLiteral("demo"), docdb::FilterOp::Equal, true);
  const docdb::QuerySnapshot demos = co_await query.get();
  int removed = 0;
  for (const docdb::DocumentSnapshot& doc : demos.docs()) {
    Organization league;
    try {
      league = core::fromData<Organization>(doc.data(), doc.id());
    } catch (const std::exception&) {
      // One unreadable league is passed over so that the rest are still swept.
      continue;
    }
    if (!league.demo || !hasExpired(league, now)) continue;
    // removeDemoLeague reads the league again and leaves anything that is
    // no longer a demo.
    try {
      async::Task<> removing = removeDemoLeague(trusted, doc.id());
      co_await removing;
      ++removed;
    } catch (const std::exception& error) {
      // The others still go; this one is tried again by the next sweep.
      qWarning("[leagues] demo league %s not removed: %s", qPrintable(doc.id()), error.what());
    }
  }
  co_return removed;
}

DemoLeagueSweep::DemoLeagueSweep(docdb::Database& trusted, async::Clock& clock) : m_trusted(trusted), m_clock(clock) {
  schedule(std::chrono::milliseconds(0));
}

// Assigning m_timer replaces the subscription held before, so the object holds one timer at a
// time.
void DemoLeagueSweep::schedule(std::chrono::milliseconds delay) {
  m_timer = m_clock.startTimer(delay, [this] { run(); });
}

void DemoLeagueSweep::run() {
  // Set before the flag is tested: a turn skipped because a sweep is still running must still
  // leave a timer for the next turn.
  schedule(kDemoSweepEvery);
  if (*m_running) return;
  *m_running = true;
  async::spawn(sweepOnce(m_trusted, m_clock, m_running), QStringLiteral("demo league sweep"));
}

}  // namespace qv::backend::leagues
