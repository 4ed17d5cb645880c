/*
 * Follows commits to payment requests and payments and queues the path of each request they touch.
 * One coroutine empties the queue, working out a request's figures from a fresh read and writing
 * those that differ. The queue and its flags live in a shared block that the coroutine holds as
 * well, so it can finish after the keeper is gone. A failure drops both feeds, and following again
 * begins with a catch-up over all requests.
 */
#include "backend/dues/aggregate_keeper.h"

#include <QtGlobal>
#include <set>
#include <utility>

#include "backend/dues/dues_documents.h"
#include "backend/dues/request_aggregates.h"
#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/dues/models/dues_paths.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/docdb/error.h"

namespace qv::backend::dues {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::dues;

// The waiting paths form a set, so several changes to one request before its turn cost one
// refresh. Check stopped before calling failed, which points back into the keeper. The clock is
// only referenced and must outlive a refresh under way.
struct AggregateKeeper::Work {
  std::shared_ptr<docdb::Database> trusted;
  async::Clock& clock;
  std::set<QString> waiting;  // request paths
  bool running = false;
  bool catchUp = false;
  bool stopped = false;
  std::function<void(std::exception_ptr)> failed;
};

namespace {

// teams/{t}/seasons/{s}/paymentRequests/{r}/payments/{uid}: the request is two segments up.
QString requestOf(const QString& paymentPath) {
  // The inner search finds the slash before the uid, and the outer one starts just left of it and
  // finds the slash before "payments". So "paymentRequests/r1/payments/u1" gives
  // "paymentRequests/r1".
  return paymentPath.left(paymentPath.lastIndexOf(QLatin1Char('/'), paymentPath.lastIndexOf(QLatin1Char('/')) - 1));
}

// Reads the request and its payments and writes the figures that differ.
async::Task<> refresh(std::shared_ptr<docdb::Database> trusted, async::Clock& clock, QString path) {
  const docdb::DocumentReference reference = trusted->doc(path);
  async::Task<docdb::DocumentSnapshot> readingRequest = reference.get();
  const docdb::DocumentSnapshot snapshot = co_await readingRequest;
  if (!snapshot.exists()) co_return;
  const docdb::CollectionReference paymentsOf = reference.collection(QString::fromLatin1(kPaymentsCollection));
  async::Task<docdb::QuerySnapshot> readingPayments = paymentsOf.get();
  const docdb::QuerySnapshot stored = co_await readingPayments;
  docdb::FieldUpdates updates;
  try {
    docdb::Map data = snapshot.data();
    data.erase(QStringLiteral("id"));
    const PaymentRequest request = core::fromData<PaymentRequest>(data, snapshot.id());
    std::vector<Payment> payments;
    payments.reserve(stored.size());
    for (const docdb::DocumentSnapshot& doc : stored.docs()) payments.push_back(paymentFromData(doc.data(), doc.id()));
    const docdb::Value now = *core::timestampToJson(nowOf(clock));
    updates = aggregateUpdates(request, aggregatesOf(request, payments), now);
  } catch (const docdb::DocDbError&) {
    // A database failure goes on to drain, which has the feeds set up again. An unreadable
    // document is only skipped below, so it cannot hold up the other requests.
    throw;
  } catch (const std::exception& error) {
    // A document that does not read keeps its last figures until it is mended.
    qWarning("[dues] aggregates skipped a request: %s", error.what());
    co_return;
  }
  // The keeper's own write comes back through the feed and queues the request once more. That pass
  // finds no difference and ends here, which stops the cycle.
  if (updates.empty()) co_return;
  try {
    async::Task<> writing = reference.update(std::move(updates));
    co_await writing;
  } catch (const docdb::DocDbError& error) {
    // Deleted since it was read: nothing left to keep.
    if (error.code() != docdb::ErrorCode::NotFound) throw;
  }
}

// Brings the waiting requests up to date one at a time, so two refreshes of
// one request never race; a catch-up first makes every request wait.
async::Task<> drain(std::shared_ptr<AggregateKeeper::Work> work) {
  work->running = true;
  try {
    while (!work->stopped && (work->catchUp || !work->waiting.empty())) {
      // The flag is cleared before the read, so a catch-up asked for while reading gets a round of
      // its own.
      if (std::exchange(work->catchUp, false)) {
        const docdb::Query requests = work->trusted->collectionGroup(QString::fromLatin1(kPaymentRequestsCollection));
        async::Task<docdb::QuerySnapshot> reading = requests.get();
        const docdb::QuerySnapshot all = co_await reading;
        for (const docdb::DocumentSnapshot& doc : all.docs()) work->waiting.insert(doc.reference().path());
        continue;
      }
      // The path leaves the set before its refresh starts. A change arriving meanwhile queues it
      // again, where removing it afterwards would lose that change.
      const QString path = std::move(work->waiting.extract(work->waiting.begin()).value());
      async::Task<> refreshing = refresh(work->trusted, work->clock, path);
      co_await refreshing;
    }
  } catch (...) {
    // Cleared before the failure is reported, because start does nothing while it is set and
    // following again needs a new drain.
    work->running = false;
    if (!work->stopped) work->failed(std::current_exception());
    co_return;
  }
  work->running = false;
}

void start(const std::shared_ptr<AggregateKeeper::Work>& work) {
  // A running drain needs no second one: it looks at the queue again after each refresh and finds
  // the new paths.
  if (!work->running && !work->stopped) async::spawn(drain(work), QStringLiteral("dues aggregates"));
}

}  // namespace

AggregateKeeper::AggregateKeeper(docdb::Database& trusted, async::Clock& clock)
    : m_work(std::make_shared<Work>(Work{.trusted = trusted.trusted(), .clock = clock})),
      m_again(clock, "dues aggregates", [this] { follow(); }) {
  m_work->failed = [this](std::exception_ptr error) {
    // Both feeds are let go even if only one failed, since follow sets up the pair.
    m_requests = {};
    m_payments = {};
    m_again.failed(std::move(error));
  };
  follow();
}

// A suspended drain keeps the shared block alive, sees the flag at its next check and no longer
// calls back into the keeper.
AggregateKeeper::~AggregateKeeper() { m_work->stopped = true; }

size_t AggregateKeeper::waiting() const { return m_work->waiting.size(); }

void AggregateKeeper::follow() {
  // The handler holds the shared block and not the keeper, so an error arriving late reads the
  // flag instead of a destroyed object.
  auto onError = [work = m_work](std::exception_ptr error) {
    if (!work->stopped) work->failed(std::move(error));
  };
  // The feeds are set up before the catch-up is started, so a commit made during its read is still
  // queued.
  m_requests = m_work->trusted->groupChanges(QString::fromLatin1(kPaymentRequestsCollection))
                   .listen([this](const std::vector<docdb::DocumentSnapshot>& docs) { changed(docs, false); }, onError);
  m_payments = m_work->trusted->groupChanges(QString::fromLatin1(kPaymentsCollection))
                   .listen([this](const std::vector<docdb::DocumentSnapshot>& docs) { changed(docs, true); }, onError);
  // What changed while nobody followed is found by reading everything once.
  m_work->catchUp = true;
  start(m_work);
}

void AggregateKeeper::changed(const std::vector<docdb::DocumentSnapshot>& docs, bool payments) {
  m_again.settled();
  for (const docdb::DocumentSnapshot& doc : docs) {
    const QString path = doc.reference().path();
    // A deleted request has nothing left to write; its payments go with it.
    if (!payments && !doc.exists()) continue;
    // A deleted payment still queues its request, whose totals must drop; its path is enough to
    // find it.
    m_work->waiting.insert(payments ? requestOf(path) : path);
  }
  start(m_work);
}

}  // namespace qv::backend::dues
