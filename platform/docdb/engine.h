#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/async/clock.h"
#include "platform/docdb/document.h"
#include "platform/docdb/fault_injector.h"
#include "platform/docdb/query_spec.h"
#include "platform/docdb/rules.h"
#include "platform/docdb/store.h"
#include "platform/docdb/write_op.h"

namespace qv::platform::docdb {

class CommitGroup;

// Who performs an access: a signed-in uid, nobody, or the trusted backend.
struct Caller {
  bool trusted = false;
  std::optional<QString> uid;
};
using CallerSource = std::function<Caller()>;

using DocumentCallback = std::function<void(const DocumentPtr&)>;  // null: missing
using QueryCallback = std::function<void(const std::vector<DocumentPtr>&)>;
using ErrorCallback = std::function<void(std::exception_ptr)>;
// One commit's changes to a collection group: each document's new version
// (null: deleted) by its path, in path order.
using ChangesCallback = std::function<void(const std::vector<std::pair<QString, DocumentPtr>>&)>;

// One caller's commit among others written together (see Engine::commitEach).
struct PendingCommit {
  std::vector<WriteOp> ops;
  Caller caller;
  std::vector<ReadRecord> reads;
};

// The database behind every session: store, rules, faults, declared indexes
// and live listeners. Single-threaded, on the thread that created it.
class Engine {
 public:
  Engine(std::unique_ptr<Store> store, async::Clock& clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Rules& rules() { return m_rules; }
  FaultInjector& faults() { return m_faults; }
  async::Clock& clock() { return m_clock; }

  void declareIndex(const QString& collectionId, const FieldPath& field);
  void declareSearchIndex(const QString& collectionId, std::vector<FieldPath> fields);

  DocumentPtr getDocument(const QString& path, const Caller& caller);
  std::vector<DocumentPtr> runQuery(const QuerySpec& shape, const Caller& caller);
  // Every document of a collection the caller may list (for aggregates).
  std::vector<DocumentPtr> listCollection(const QString& collectionPath, const Caller& caller);
  std::vector<DocumentPtr> search(const QString& collectionPath, const QString& text, int limit, const Caller& caller);

  // One atomic commit. With reads, fails "aborted" when any of them changed.
  void commit(std::vector<WriteOp> ops, const Caller& caller, const std::vector<ReadRecord>& reads = {});
  // Several commits in one store transaction, resolved in order as if each
  // ran alone after the ones before it (rules, reads and transforms see the
  // earlier ones' results). A commit that fails takes none of the others
  // with it: its failure is its own slot of the answer, null for success.
  // Only a failing store fails them all.
  std::vector<std::exception_ptr> commitEach(std::vector<PendingCommit> commits);
  // The document and every document in its subcollections, in one commit.
  // A caller other than the backend needs a DeleteTree rule for the root
  // (decided before the subtree is read) and Delete for each document, and
  // removes at most 500.
  void recursiveDelete(const QString& documentPath, const Caller& caller);
  // Where the sessions' commits wait for the next turn, to be written together.
  CommitGroup& group() { return *m_group; }

  // Live listeners. Callbacks run on the event loop, never inside the call
  // that caused them. The returned id ends the listener via unlisten.
  quint64 listenDocument(const QString& path, CallerSource caller, DocumentCallback onData, ErrorCallback onError);
  quint64 listenQuery(const QuerySpec& shape, CallerSource caller, QueryCallback onData, ErrorCallback onError);
  // What each commit changes in the collections with this id, delivered
  // after it like a listener's snapshot, holding nothing per document. The
  // trusted caller's only: the changes pass no access rule. A fault planned
  // for the id fails the feed at its set-up or at its next delivery.
  quint64 listenGroupChanges(const QString& collectionId, const Caller& caller, ChangesCallback onChanges,
                             ErrorCallback onError);
  void unlisten(quint64 id);
  // Live listeners of every caller: what following costs each commit.
  size_t listenerCount() const {
    return m_docListeners.size() + m_queryListeners.size() + m_feeds.size() + m_parked.size();
  }
  // The caller's identity changed: listeners it no longer permits fail, and
  // live queries it still may run are recomputed for what it may now see.
  // A listener that a sign-out alone refuses waits, silent, for the next
  // user: nobody caused an error. It then follows them or fails.
  void recheckListeners();

  // Stored documents that could not be decoded, by path, as scans met them.
  // A scan skips such a document (and a get of it fails "internal"), so one
  // damaged document never makes its whole collection unreadable.
  const std::set<QString>& damagedDocuments() const { return m_damaged; }

 private:
  struct Listener;
  struct DocListener;
  struct QueryListener;
  struct CachedCollection;
  struct ChangeFeed;
  struct Change {
    QString path;
    DocumentPtr after;  // none: deleted
  };
  using Deliveries = std::vector<std::function<void()>>;
  // What one commit writes, in path order: each path's stored form and its
  // change (which carries the new version only when fansOut()). The
  // mutations' bytes are views of the encoded buffers, which live as long.
  struct Resolved {
    std::vector<Mutation> mutations;
    std::vector<Change> changes;
    std::vector<QByteArray> encoded;
  };

  class ReadScope;

  DocumentPtr load(const QString& path);
  // The decoded document, or null (and recorded) when its bytes are damaged.
  DocumentPtr decode(const QString& path, const QByteArray& bytes);
  std::optional<Map> lookup(const QString& path);
  std::function<std::optional<Map>(const QString&)> lookupFunction();
  // Whether the caller may read the stored document at `path`.
  bool mayGet(const QString& path, const Map& stored, const Caller& caller);
  void scanSource(const QuerySpec& shape, const std::function<void(const DocumentPtr&)>& visit);
  void fillQuery(QueryListener& listener, ReadScope& scope);
  void checkWrite(const WriteOp& op, const Map* old, const std::optional<Map>& result, const Caller& caller,
                  Timestamp now);
  Resolved resolve(std::vector<WriteOp> ops, const Caller& caller, const std::vector<ReadRecord>& reads);
  void writeOut(Resolved resolved);
  // The stored form of a write: its bytes (none: a delete) and the index
  // entries of its result.
  Mutation mutationFor(const QString& path, const Map* result, std::optional<QByteArray> bytes) const;
  static std::vector<IndexEntry> indexEntries(const std::vector<FieldPath>& fields, const Map& data);
  static QString searchText(const std::vector<FieldPath>& fields, const Map& data);
  void backfill(const QString& collectionId, const QString& name);
  // Whether a commit has listeners or cached collections to update.
  bool fansOut() const;
  void apply(const std::vector<Change>& changes);
  // A commit's one change to a live query's ordered set, if it made just one.
  struct SetChange;
  void refreshQuery(QueryListener& listener, const ReadScope& scope, Deliveries& out, const SetChange* change);
  // The window after one change, followed in place; none when the query's
  // window is not a plain limit over its set. Answers whether it changed.
  static std::optional<bool> followWindow(QueryListener& listener, const SetChange& change);
  void refreshDocument(const std::shared_ptr<DocListener>& listener, const DocumentPtr& now, Deliveries& out);
  void fail(const std::shared_ptr<Listener>& listener, std::exception_ptr error, Deliveries& out);
  void removeListener(quint64 id);
  void post(Deliveries deliveries);
  void releaseCache(const QString& collectionPath);
  // Into the collection's cache and indexes, so commits reach it.
  void registerQuery(const std::shared_ptr<QueryListener>& listener);
  // Out of every index, silent, until recheckListeners resumes or fails it.
  void park(const std::shared_ptr<Listener>& listener);

  std::unique_ptr<Store> m_store;
  async::Clock& m_clock;
  Rules m_rules;
  FaultInjector m_faults;
  // By collection id; looked up by views of document paths.
  std::map<QString, std::vector<FieldPath>, std::less<>> m_indexes;
  std::map<QString, std::vector<FieldPath>, std::less<>> m_searchIndexes;

  quint64 m_nextId = 1;
  std::unordered_map<quint64, std::shared_ptr<DocListener>> m_docListeners;
  std::unordered_map<quint64, std::shared_ptr<QueryListener>> m_queryListeners;
  std::unordered_map<quint64, std::shared_ptr<Listener>> m_parked;  // of a user who signed out
  std::unordered_map<QString, std::vector<quint64>> m_byDocument;
  std::unordered_map<QString, std::vector<quint64>> m_byCollection;
  std::unordered_map<QString, std::vector<quint64>> m_byGroup;
  std::unordered_map<QString, std::unique_ptr<CachedCollection>> m_cache;
  std::unordered_map<quint64, std::shared_ptr<ChangeFeed>> m_feeds;
  std::unordered_map<QString, std::vector<quint64>> m_feedsByGroup;
  std::set<QString> m_damaged;
  std::unique_ptr<QObject> m_context;  // deliveries die with the engine
  std::unique_ptr<CommitGroup> m_group;
  // While commitEach resolves: the earlier commits' versions (null: deleted),
  // and the stored versions read so far (null: missing), each read once.
  const std::map<QString, DocumentPtr>* m_staged = nullptr;
  std::unordered_map<QString, DocumentPtr>* m_groupReads = nullptr;
};

}  // namespace qv::platform::docdb
