/*
 * Opens databases and hands out the references, batches, pipelines and streams that work on them.
 * A session pairs an engine with an identity; its trusted session shares the engine but has no
 * identity and skips the rules. With a remote set, recursive deletes go to the server, while group
 * changes and the trusted session are refused.
 */
#include "platform/docdb/database.h"

#include <QPair>
#include <map>

#include "platform/docdb/commit_group.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/remote_documents.h"
#include "platform/docdb/resource_path.h"
#include "platform/docdb/sqlite_store.h"

namespace qv::platform::docdb {

// The options count only on the call that opens the entry; later ones are ignored. The map owns
// its databases, so they last as long as the process. If open throws, the slot stays null and the
// next call tries again.
std::shared_ptr<Database> Database::instance(const QString& app, const QString& databaseId,
                                             const DatabaseOptions& options) {
  static std::map<QPair<QString, QString>, std::shared_ptr<Database>> instances;
  auto& slot = instances[qMakePair(app, databaseId)];
  if (!slot) {
    slot = open(options);
    slot->m_databaseId = databaseId;
  }
  return slot;
}

// A local engine is built even with a remote. The remote decides who hears of an identity change:
// the server connection if there is one, otherwise the engine, which rechecks its listeners.
std::shared_ptr<Database> Database::open(const DatabaseOptions& options) {
  auto engine = std::make_shared<Engine>(std::make_unique<SqliteStore>(options.file), *options.clock);
  auto database = std::make_shared<Database>(Private{}, engine, options.identity, false);
  database->m_remote = options.remote;
  if (options.identity && options.remote) {
    options.identity->setChangeHandler([weak = std::weak_ptr<RemoteDocuments>(options.remote)] {
      if (auto alive = weak.lock()) alive->identityChanged();
    });
  } else if (options.identity) {
    // Weak, so that an identity source that outlives the database does not keep the engine alive.
    options.identity->setChangeHandler([weak = std::weak_ptr<Engine>(engine)] {
      if (auto alive = weak.lock()) alive->recheckListeners();
    });
  }
  return database;
}

// Public for std::make_shared, but callable only from within Database, because Private is a
// private type.
Database::Database(Private, std::shared_ptr<Engine> engine, std::shared_ptr<IdentitySource> identity, bool trusted)
    : m_engine(std::move(engine)), m_identity(std::move(identity)), m_trusted(trusted) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::trusted() {
  if (m_trusted) return shared_from_this();
  if (m_remote) throw DocDbError(ErrorCode::PermissionDenied, QStringLiteral("An app has no trusted session"));
  // Made on first use and then reused. It holds the engine and not this session, so there is no
  // ownership cycle and it stays usable after this session is gone.
  if (!m_trustedSession) {
    m_trustedSession = std::make_shared<Database>(Private{}, m_engine, nullptr, true);
    m_trustedSession->m_databaseId = m_databaseId;
  }
  return m_trustedSession;
}

// Asks the identity source on each call, so a sign-in or sign-out applies from the next access on.
// Without an identity the caller is signed out, not trusted.
Caller Database::caller() const {
  if (m_trusted) return Caller{true, std::nullopt};
  return Caller{false, m_identity ? m_identity->currentUid() : std::nullopt};
}

CollectionReference Database::collection(const QString& path) { return CollectionReference(shared_from_this(), path); }

DocumentReference Database::doc(const QString& path) { return DocumentReference(shared_from_this(), path); }

Query Database::collectionGroup(const QString& collectionId) {
  paths::checkId(collectionId);
  QuerySpec shape;
  // For a group query the path is just the collection id, and the group flag tells it from a
  // top-level collection of that name.
  shape.path = collectionId;
  shape.group = true;
  return Query(shared_from_this(), std::move(shape));
}

async::Stream<std::vector<DocumentSnapshot>> Database::groupChanges(const QString& collectionId) {
  return async::Stream<std::vector<DocumentSnapshot>>(
      [self = shared_from_this(), collectionId](async::Sink<std::vector<DocumentSnapshot>> sink) {
        // Reported through the stream, so the caller sees it on listening and not as an exception
        // from groupChanges.
        if (self->m_remote) {
          sink.addError(std::make_exception_ptr(DocDbError(
              ErrorCode::FailedPrecondition, QStringLiteral("Changes are followed only beside the database"))));
          return async::Subscription();
        }
        const quint64 id = self->engine().listenGroupChanges(
            collectionId, self->caller(),
            [sink, weak = std::weak_ptr<Database>(self)](const std::vector<std::pair<QString, DocumentPtr>>& changes) {
              const auto alive = weak.lock();
              if (!alive) return;
              std::vector<DocumentSnapshot> out;
              out.reserve(changes.size());
              for (const auto& [path, doc] : changes)
                out.emplace_back(DocumentReference(alive, path, DocumentReference::EnginePath{}), doc);
              sink.add(std::move(out));
            },
            [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
        return async::Subscription([weak = std::weak_ptr<Database>(self), id] {
          if (auto alive = weak.lock()) alive->engine().unlisten(id);
        });
      });
}

WriteBatch Database::batch() { return WriteBatch(shared_from_this()); }

Pipeline Database::pipeline() { return Pipeline(shared_from_this()); }

async::Task<> Database::recursiveDelete(const DocumentReference& ref) {
  // Copied before the first co_await, since ref is only borrowed and may be gone when the
  // coroutine resumes.
  const QString path = ref.path();
  if (m_remote) {
    co_await m_remote->recursiveDelete(path);
    co_return;
  }
  // The engine deletes at once: the commits made before come first.
  m_engine->group().flush();
  m_engine->recursiveDelete(path, caller());
  co_return;
}

void Database::declareIndex(const QString& collectionId, const FieldPath& field) {
  m_engine->declareIndex(collectionId, field);
}

void Database::declareSearchIndex(const QString& collectionId, std::vector<FieldPath> fields) {
  m_engine->declareSearchIndex(collectionId, std::move(fields));
}

Rules& Database::rules() { return m_engine->rules(); }
FaultInjector& Database::faults() { return m_engine->faults(); }
async::Clock& Database::clock() { return m_engine->clock(); }

// Used by the runTransaction template both when no time is left to start an attempt and when an
// attempt overruns what was left.
DocDbError Database::timedOut() {
  return DocDbError(ErrorCode::DeadlineExceeded, QStringLiteral("The transaction ran out of time"));
}

}  // namespace qv::platform::docdb
