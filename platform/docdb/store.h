#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qv::platform::docdb {

// One equality-index entry of a document: a declared field and its value's key.
struct IndexEntry {
  QString field;
  QByteArray key;
};

// The change of one document within a commit. The caller supplies the index
// entries of the new version (the store drops the old ones), so the store
// never needs to understand document data.
struct Mutation {
  QString path;
  std::optional<QByteArray> data;  // none: delete; may view a buffer of the commit
  bool indexed = false;            // whether equality indexes cover this document's collection
  std::vector<IndexEntry> newIndex;
  bool searchIndexed = false;  // whether the text index covers this document's collection
  QString searchText;          // the indexed words of the new version
};

struct Commit {
  std::vector<Mutation> mutations;
  std::vector<QString> builtIndexes;  // index names whose back-fill this commit completes
};

using RowCallback = std::function<void(const QString& path, const QByteArray& data)>;

// The narrow storage seam under the client: documents by path, scans of a
// collection, a collection group, a subtree or an equality index, text
// search, and atomic commits. SQLite implements it today; a server engine
// can replace it without touching the client API.
class Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<QByteArray> get(const QString& documentPath) = 0;
  virtual void scanCollection(const QString& collectionPath, const RowCallback& row) = 0;
  virtual void scanGroup(const QString& collectionId, const RowCallback& row) = 0;
  // Every document below documentPath (in its subcollections, at any depth).
  virtual void scanSubtree(const QString& documentPath, const RowCallback& row) = 0;
  virtual void scanIndexed(const QString& collectionPath, const QString& field, const QByteArray& key,
                           const RowCallback& row) = 0;
  // What ranking a match takes: how many words its indexed text holds and
  // how often each searched word occurs in it, in the order searched.
  struct SearchMatch {
    QByteArrayView path;  // UTF-8, valid during the callback
    int words = 0;
    std::vector<int32_t> hits;
  };
  // `data`: the document's bytes, or null when they were not asked for.
  using MatchCallback = std::function<void(const SearchMatch& match, const QByteArray* data)>;
  // Every document of the collection matching every word, unranked (the
  // engine ranks what the caller may read), with its counts and, when
  // `withData`, its bytes. The words are data: the store quotes them.
  virtual void search(const QString& collectionPath, const QStringList& words, bool withData,
                      const MatchCallback& match) = 0;
  virtual bool hasIndex(const QString& name) = 0;
  // All or nothing; throws DocDbError and leaves the previous state whole.
  virtual void commit(const Commit& commit) = 0;
  // Runs `reads` (gets and scans, no commit) as one read of the store: they
  // see one state and share its cost. A store without such reads runs them
  // as they come.
  virtual void readTogether(const std::function<void()>& reads) { reads(); }
};

}  // namespace qv::platform::docdb
