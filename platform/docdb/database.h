#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/docdb/error.h"
#include "platform/docdb/fault_injector.h"
#include "platform/docdb/pipeline.h"
#include "platform/docdb/query.h"
#include "platform/docdb/rules.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"
#include "platform/docdb/write_batch.h"

namespace qv::platform::docdb {

class Engine;
class RemoteDocuments;
struct Caller;

struct DatabaseOptions {
  QString file = QStringLiteral(":memory:");
  // The signed-in user; none means every access is made signed out.
  std::shared_ptr<IdentitySource> identity;
  async::Clock* clock = &async::Clock::system();
  // Set: every access goes to the backend server over it, and the server's
  // rules decide; the local store stays empty.
  std::shared_ptr<RemoteDocuments> remote;
};

// One database: its references, batches, transactions and pipelines. Every
// access runs as this session's caller through the access rules.
class Database : public std::enable_shared_from_this<Database> {
 public:
  // The id of the app's database.
  static constexpr const char* kAppDatabaseId = "fernhollow";

  // The process-wide instance for (app, database id), opened on first use
  // with `options`; later calls return the same instance.
  static std::shared_ptr<Database> instance(const QString& app, const QString& databaseId,
                                            const DatabaseOptions& options);
  // A database of its own, outside the registry (tests, benchmarks).
  static std::shared_ptr<Database> open(const DatabaseOptions& options);

  ~Database();

  // The database id this instance is bound to (the app's by default).
  const QString& databaseId() const { return m_databaseId; }

  // A session over the same data with the trusted identity of the backend:
  // the access rules do not apply to it.
  std::shared_ptr<Database> trusted();

  CollectionReference collection(const QString& path);
  DocumentReference doc(const QString& path);
  Query collectionGroup(const QString& collectionId);
  // What each commit changes in the collections with this id: one delivery
  // a commit, its documents in path order (a deleted one does not exist).
  // For the backend's followers, whose work then follows what changed; it
  // holds nothing per document. The backend's own session only: another
  // fails "permission-denied", one over a server connection
  // "failed-precondition".
  async::Stream<std::vector<DocumentSnapshot>> groupChanges(const QString& collectionId);
  WriteBatch batch();
  Pipeline pipeline();

  // Runs `body` against a fresh Transaction until its commit succeeds: a
  // document it read changing before the commit retries it, up to
  // maxAttempts; past the time-out it fails "deadline-exceeded". A failed
  // transaction changes nothing.
  template <class T>
  async::Task<T> runTransaction(std::function<async::Task<T>(Transaction&)> body, TransactionOptions options = {});

  // The document and everything in its subcollections, in one commit.
  async::Task<> recursiveDelete(const DocumentReference& ref);

  // Equality index of a field in every collection with this id; keeps `==`
  // queries from scanning the collection. Declare at every open.
  void declareIndex(const QString& collectionId, const FieldPath& field);
  // The text index of the search stage over these string fields.
  void declareSearchIndex(const QString& collectionId, std::vector<FieldPath> fields);

  Rules& rules();
  FaultInjector& faults();
  async::Clock& clock();

  Engine& engine() { return *m_engine; }
  Caller caller() const;
  // The server this database's accesses go to; null when they stay in-process.
  RemoteDocuments* remote() const { return m_remote.get(); }

 private:
  struct Private {};

 public:
  Database(Private, std::shared_ptr<Engine> engine, std::shared_ptr<IdentitySource> identity, bool trusted);

 private:
  static DocDbError timedOut();

  std::shared_ptr<Engine> m_engine;
  std::shared_ptr<IdentitySource> m_identity;
  bool m_trusted;
  QString m_databaseId = QString::fromLatin1(kAppDatabaseId);
  std::shared_ptr<Database> m_trustedSession;
  std::shared_ptr<RemoteDocuments> m_remote;
};

namespace detail {
// Keeps the transaction alive for as long as its body runs, even when a
// time-out has already given up on it.
template <class T>
async::Task<T> runAttempt(std::shared_ptr<Transaction> transaction, std::function<async::Task<T>(Transaction&)> body) {
  co_return co_await body(*transaction);
}
}  // namespace detail

template <class T>
async::Task<T> Database::runTransaction(std::function<async::Task<T>(Transaction&)> body, TransactionOptions options) {
  auto self = shared_from_this();
  async::Clock& time = clock();
  const auto deadline = time.now() + options.timeout;
  for (int attempt = 1;; ++attempt) {
    auto transaction = std::make_shared<Transaction>(self);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - time.now());
    if (left.count() <= 0) throw timedOut();
    std::optional<async::detail::Stored<T>> result;
    try {
      if constexpr (std::is_void_v<T>) {
        co_await async::withTimeout(detail::runAttempt<T>(transaction, body), left, time);
        result.emplace();
      } else {
        result.emplace(co_await async::withTimeout(detail::runAttempt<T>(transaction, body), left, time));
      }
    } catch (const async::TimeoutError&) {
      throw timedOut();
    }
    try {
      co_await transaction->commit();
    } catch (const DocDbError& error) {
      if (error.code() != ErrorCode::Aborted || attempt >= options.maxAttempts) throw;
      continue;
    }
    if constexpr (std::is_void_v<T>) {
      co_return;
    } else {
      co_return std::move(*result);
    }
  }
}

}  // namespace qv::platform::docdb
