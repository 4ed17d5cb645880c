#include "platform/docdb/engine.h"

#include <QMetaObject>
#include <QRegularExpression>
#include <algorithm>

#include "platform/docdb/commit_group.h"
#include "platform/docdb/encoding.h"
#include "platform/docdb/error.h"
#include "platform/docdb/query_matcher.h"
#include "platform/docdb/resource_path.h"

namespace qv::platform::docdb {
namespace {

constexpr qsizetype kMaxDocumentBytes = 1 << 20;
// The documents one caller's recursive delete may remove; the backend's own
// deletes (a team with its seasons) are not bounded.
constexpr size_t kMaxTreeDeleteDocuments = 500;

DocDbError denied() {
  return DocDbError(ErrorCode::PermissionDenied, QStringLiteral("Missing or insufficient permissions"));
}

bool sameDocument(const DocumentPtr& a, const DocumentPtr& b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->path == b->path && a->data == b->data;
}

bool sameWindow(const std::vector<DocumentPtr>& a, const std::vector<DocumentPtr>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameDocument);
}

QString indexName(const QString& collectionId, const FieldPath& field) {
  return QStringLiteral("eq|") + collectionId + QLatin1Char('|') + field.segments().join(QChar(0x1F));
}

QString searchIndexName(const QString& collectionId, const std::vector<FieldPath>& fields) {
  QStringList names;
  for (const FieldPath& f : fields) names.append(f.segments().join(QChar(0x1F)));
  return QStringLiteral("fts|") + collectionId + QLatin1Char('|') + names.join(QChar(0x1E));
}

// The collection id of a document's parent, as a view of its path.
QStringView collectionIdOf(const QString& documentPath) {
  const qsizetype parentEnd = documentPath.lastIndexOf(QLatin1Char('/'));
  const qsizetype start = parentEnd > 0 ? documentPath.lastIndexOf(QLatin1Char('/'), parentEnd - 1) + 1 : 0;
  return QStringView(documentPath).sliced(start, parentEnd - start);
}

// A write's path as the batch's sort sees it: the four UTF-16 units after the
// prefix all paths of the batch share, packed so that integer order is
// QString's order (a missing unit is 0), beside the write's index. Only
// equal keys compare the paths themselves.
struct SortedPath {
  quint64 key;
  const char16_t* units;
  qsizetype size;
  size_t op;
};

// QString's order (by UTF-16 unit), from the first unit the two may differ in.
bool unitsLess(const SortedPath& a, const SortedPath& b, qsizetype from) {
  const qsizetype n = std::min(a.size, b.size);
  for (qsizetype i = from; i < n; ++i) {
    if (a.units[i] != b.units[i]) return a.units[i] < b.units[i];
  }
  return a.size < b.size;
}

// The writes' paths in QString's order.
std::vector<SortedPath> sortedPaths(const std::vector<WriteOp>& ops) {
  qsizetype shared = ops.empty() ? 0 : ops.front().path.size();
  for (const WriteOp& op : ops) {
    const QString& first = ops.front().path;
    shared = std::min(shared, op.path.size());
    qsizetype i = 0;
    while (i < shared && op.path[i] == first[i]) ++i;
    shared = i;
  }
  std::vector<SortedPath> order;
  order.reserve(ops.size());
  for (size_t i = 0; i < ops.size(); ++i) {
    const auto* units = reinterpret_cast<const char16_t*>(ops[i].path.constData());
    const qsizetype size = ops[i].path.size();
    quint64 key = 0;
    for (qsizetype k = shared; k < shared + 4; ++k) key = (key << 16) | (k < size ? units[k] : 0u);
    order.push_back(SortedPath{key, units, size, i});
  }
  std::sort(order.begin(), order.end(), [shared](const SortedPath& a, const SortedPath& b) {
    if (a.key != b.key) return a.key < b.key;
    return unitsLess(a, b, shared);
  });
  return order;
}

void removeId(std::unordered_map<QString, std::vector<quint64>>& index, const QString& key, quint64 id) {
  auto it = index.find(key);
  if (it == index.end()) return;
  std::erase(it->second, id);
  if (it->second.empty()) index.erase(it);
}

}  // namespace

struct Engine::Listener {
  quint64 id = 0;
  CallerSource caller;
  ErrorCallback onError;
  bool dead = false;
  virtual ~Listener() = default;
};

struct Engine::DocListener : Listener {
  QString path;
  DocumentPtr last;
  DocumentCallback onData;
};

struct Engine::QueryListener : Listener {
  explicit QueryListener(QuerySpec shape) : matcher(std::move(shape)), matching(matcher.makeSet()) {}
  QueryMatcher matcher;
  QueryMatcher::OrderedSet matching;
  // Each matching document's place in the ordered set, so a change leaves
  // its old place without a search.
  std::unordered_map<QString, QueryMatcher::OrderedSet::iterator> byPath;
  // The last window built, shared with the deliveries in flight (a change
  // copies it first); it holds the versions the ordered set holds.
  std::shared_ptr<std::vector<DocumentPtr>> window;
  QueryCallback onData;
};

struct Engine::SetChange {
  quint64 id = 0;
  bool shown = false;                                        // whether the window may show it
  int count = 0;                                             // changes the commit made to the set
  DocumentPtr left;                                          // the version that left the set, if any
  std::optional<QueryMatcher::OrderedSet::iterator> placed;  // where the new version went
};

struct Engine::ChangeFeed {
  quint64 id = 0;
  QString collectionId;
  ChangesCallback onChanges;
  ErrorCallback onError;
  bool dead = false;
};

// The decoded documents of a collection that live queries watch, shared
// between them so each version is decoded and held once.
struct Engine::CachedCollection {
  int users = 0;
  std::unordered_map<QString, DocumentPtr> docs;
};

Engine::Engine(std::unique_ptr<Store> store, async::Clock& clock)
    : m_store(std::move(store)),
      m_clock(clock),
      m_context(std::make_unique<QObject>()),
      m_group(std::make_unique<CommitGroup>(*this, *m_context)) {}

Engine::~Engine() = default;

// ---- indexes ----

void Engine::declareIndex(const QString& collectionId, const FieldPath& field) {
  paths::checkId(collectionId);
  auto& fields = m_indexes[collectionId];
  if (std::find(fields.begin(), fields.end(), field) != fields.end()) return;
  fields.push_back(field);
  const QString name = indexName(collectionId, field);
  if (!m_store->hasIndex(name)) backfill(collectionId, name);
}

void Engine::declareSearchIndex(const QString& collectionId, std::vector<FieldPath> fields) {
  paths::checkId(collectionId);
  const QString name = searchIndexName(collectionId, fields);
  m_searchIndexes[collectionId] = std::move(fields);
  if (!m_store->hasIndex(name)) backfill(collectionId, name);
}

void Engine::backfill(const QString& collectionId, const QString& name) {
  Commit commit;
  // A damaged document is skipped (and recorded), so it cannot keep the
  // store from opening.
  m_store->scanGroup(collectionId, [&](const QString& path, const QByteArray& bytes) {
    if (DocumentPtr doc = decode(path, bytes))
      commit.mutations.push_back(mutationFor(path, &doc->data, encoding::encodeMap(doc->data)));
  });
  commit.builtIndexes.push_back(name);
  m_store->commit(commit);
}

std::vector<IndexEntry> Engine::indexEntries(const std::vector<FieldPath>& fields, const Map& data) {
  std::vector<IndexEntry> entries;
  for (const FieldPath& field : fields) {
    if (const Value* v = lookupField(data, field)) {
      entries.push_back(IndexEntry{field.segments().join(QChar(0x1F)), encoding::equalityKey(*v)});
    }
  }
  return entries;
}

QString Engine::searchText(const std::vector<FieldPath>& fields, const Map& data) {
  QStringList parts;
  for (const FieldPath& field : fields) {
    const Value* v = lookupField(data, field);
    if (v && v->type() == ValueType::String) parts.append(v->toString());
  }
  return parts.join(QLatin1Char('\n'));
}

Mutation Engine::mutationFor(const QString& path, const Map* result, std::optional<QByteArray> bytes) const {
  const QStringView collectionId = collectionIdOf(path);
  const auto indexed = m_indexes.find(collectionId);
  const auto searched = m_searchIndexes.find(collectionId);
  Mutation m;
  m.path = path;
  m.data = std::move(bytes);
  m.indexed = indexed != m_indexes.end();
  m.searchIndexed = searched != m_searchIndexes.end();
  if (result) {
    if (m.indexed) m.newIndex = indexEntries(indexed->second, *result);
    if (m.searchIndexed) m.searchText = searchText(searched->second, *result);
  }
  return m;
}

// ---- reads ----

// What one caller may see through one query: whether the query may run at
// all (from the collection's path and the caller, never from the data), and
// per document whether it is visible. Documents it hides are dropped before
// filters, cursors and limits.
class Engine::ReadScope {
 public:
  ReadScope(Engine& engine, const Caller& caller, const QuerySpec& shape)
      : m_engine(engine), m_caller(caller), m_group(shape.group) {
    if (caller.trusted) {
      m_allowed = true;
      return;
    }
    if (m_group) {
      m_allowed = engine.m_rules.mayListGroup(shape.path);
    } else {
      m_single = engine.m_rules.listAccess(shape.path, caller.uid, engine.lookupFunction());
      m_allowed = m_single.allowed;
    }
  }

  bool allowed() const { return m_allowed; }
  const Caller& caller() const { return m_caller; }
  // Whether every document of the one collection listed is visible, so
  // none needs reading to decide.
  bool showsEverything() const { return m_caller.trusted || (!m_group && m_allowed && m_single.everything); }

  bool visible(const Document& doc) const {
    if (m_caller.trusted) return true;
    if (!m_allowed) return false;
    const Rules& rules = m_engine.m_rules;
    if (!m_group) return rules.visible(m_single, doc.path, doc.data, m_caller.uid, m_engine.lookupFunction());
    const QString collection = paths::parentOf(doc.path);
    auto it = m_byCollection.find(collection);
    if (it == m_byCollection.end()) {
      it = m_byCollection.emplace(collection, rules.listAccess(collection, m_caller.uid, m_engine.lookupFunction()))
               .first;
    }
    return rules.visible(it->second, doc.path, doc.data, m_caller.uid, m_engine.lookupFunction());
  }

 private:
  Engine& m_engine;
  Caller m_caller;
  bool m_group;
  bool m_allowed = false;
  ListAccess m_single;
  mutable std::unordered_map<QString, ListAccess> m_byCollection;
};

DocumentPtr Engine::decode(const QString& path, const QByteArray& bytes) {
  try {
    return std::make_shared<const Document>(Document{path, encoding::decodeMap(bytes)});
  } catch (const DocDbError&) {
    if (m_damaged.insert(path).second) {
      qWarning("[docdb] skipped a damaged stored document (%d known)", int(m_damaged.size()));
    }
    return nullptr;
  }
}

DocumentPtr Engine::load(const QString& path) {
  if (m_staged) {
    const auto staged = m_staged->find(path);
    if (staged != m_staged->end()) return staged->second;
  }
  const auto cached = m_cache.find(paths::parentOf(path));
  if (cached != m_cache.end()) {
    const auto it = cached->second->docs.find(path);
    if (it != cached->second->docs.end()) return it->second;
    if (!m_damaged.count(path)) return nullptr;
  }
  if (m_groupReads) {
    const auto read = m_groupReads->find(path);
    if (read != m_groupReads->end()) return read->second;
  }
  std::optional<QByteArray> bytes = m_store->get(path);
  DocumentPtr doc;
  if (bytes) {
    doc = decode(path, *bytes);
    if (!doc) throw DocDbError(ErrorCode::Internal, QStringLiteral("Stored document is damaged"));
  }
  if (m_groupReads) m_groupReads->emplace(path, doc);
  return doc;
}

std::optional<Map> Engine::lookup(const QString& path) {
  try {
    paths::documentPath(path);
    DocumentPtr doc = load(path);
    if (doc) return doc->data;
  } catch (const DocDbError&) {
  }
  return std::nullopt;
}

std::function<std::optional<Map>(const QString&)> Engine::lookupFunction() {
  return [this](const QString& path) { return lookup(path); };
}

DocumentPtr Engine::getDocument(const QString& path, const Caller& caller) {
  m_faults.check(path);
  DocumentPtr doc = load(path);
  if (!caller.trusted &&
      !m_rules.permits(
          AccessRequest{Access::Get, path, caller.uid, doc ? &doc->data : nullptr, nullptr, {}, lookupFunction()})) {
    throw denied();
  }
  return doc;
}

void Engine::scanSource(const QuerySpec& shape, const std::function<void(const DocumentPtr&)>& visit) {
  auto decoded = [&](const QString& path, const QByteArray& bytes) {
    if (DocumentPtr doc = decode(path, bytes)) visit(doc);
  };
  if (shape.group) {
    m_store->scanGroup(shape.path, decoded);
    return;
  }
  if (const auto cached = m_cache.find(shape.path); cached != m_cache.end()) {
    for (const auto& [path, doc] : cached->second->docs) visit(doc);
    return;
  }
  const QString collectionId = paths::lastSegment(shape.path);
  if (const auto indexed = m_indexes.find(collectionId); indexed != m_indexes.end()) {
    for (const Filter& f : shape.filters) {
      if (f.op != FilterOp::Equal ||
          std::find(indexed->second.begin(), indexed->second.end(), f.field) == indexed->second.end())
        continue;
      m_store->scanIndexed(shape.path, f.field.segments().join(QChar(0x1F)), encoding::equalityKey(f.value), decoded);
      return;
    }
  }
  m_store->scanCollection(shape.path, decoded);
}

std::vector<DocumentPtr> Engine::runQuery(const QuerySpec& shape, const Caller& caller) {
  const QueryMatcher matcher(shape);
  m_faults.check(shape.path);
  const ReadScope scope(*this, caller, shape);
  if (!scope.allowed()) throw denied();
  std::vector<DocumentPtr> matching;
  scanSource(shape, [&](const DocumentPtr& doc) {
    if (matcher.inSource(doc->path) && scope.visible(*doc) && matcher.matches(*doc)) matching.push_back(doc);
  });
  return matcher.window(std::move(matching));
}

std::vector<DocumentPtr> Engine::listCollection(const QString& collectionPath, const Caller& caller) {
  QuerySpec shape;
  shape.path = collectionPath;
  return runQuery(shape, caller);
}

std::vector<DocumentPtr> Engine::search(const QString& collectionPath, const QString& text, int limit,
                                        const Caller& caller) {
  const QString collectionId = paths::lastSegment(collectionPath);
  if (!m_searchIndexes.count(collectionId)) {
    throw DocDbError(ErrorCode::FailedPrecondition, QStringLiteral("The collection has no text index"));
  }
  m_faults.check(collectionPath);
  QuerySpec shape;
  shape.path = collectionPath;
  const ReadScope scope(*this, caller, shape);
  if (!scope.allowed()) throw denied();
  // A lone surrogate would make the word pattern fail (and keep every
  // character, quotes and NULs too, in one "word"): it separates words.
  QString cleaned = text;
  for (qsizetype i = 0; i < cleaned.size(); ++i) {
    if (!cleaned[i].isSurrogate()) continue;
    if (cleaned[i].isHighSurrogate() && i + 1 < cleaned.size() && cleaned[i + 1].isLowSurrogate()) {
      ++i;
    } else {
      cleaned[i] = QLatin1Char(' ');
    }
  }
  static const QRegularExpression nonWord(QStringLiteral("[^\\p{L}\\p{N}\\p{M}]+"));
  const QStringList words = cleaned.split(nonWord, Qt::SkipEmptyParts);

  // The store finds every match; only visible ones are ranked, by a score of
  // each document's own words (BM25 without the corpus-wide weights, which
  // hidden documents would shape), and only then cut to the limit. The store
  // counts the words, so a collection whose every document the caller may
  // read reads only the documents of the answer. A candidate keeps its id
  // in one buffer of them all, not a string of its own.
  struct Candidate {
    qsizetype idAt = 0;
    qsizetype idSize = 0;
    DocumentPtr doc;  // null until the answer reads it
    double words = 0;
    double score = 0;
  };
  const bool everything = scope.showsEverything();
  std::vector<Candidate> candidates;
  QByteArray ids;
  const qsizetype idStart = collectionPath.toUtf8().size() + 1;
  // Each searched word's occurrences, candidate after candidate.
  std::vector<int32_t> hits;
  m_store->search(collectionPath, words, !everything, [&](const Store::SearchMatch& match, const QByteArray* data) {
    DocumentPtr doc;
    if (data) {
      doc = decode(QString::fromUtf8(match.path), *data);
      if (!doc || !scope.visible(*doc)) return;
    }
    const QByteArrayView id = match.path.sliced(std::min(idStart, match.path.size()));
    candidates.push_back(Candidate{ids.size(), id.size(), std::move(doc), double(match.words)});
    ids.append(id);
    hits.resize(candidates.size() * size_t(words.size()), 0);
    std::copy_n(match.hits.begin(), std::min(match.hits.size(), size_t(words.size())),
                hits.end() - qsizetype(words.size()));
  });
  if (candidates.empty()) return {};
  double averageLength = 0;
  for (const Candidate& c : candidates) averageLength += c.words;
  averageLength = std::max(1.0, averageLength / double(candidates.size()));
  constexpr double k1 = 1.2;
  constexpr double b = 0.75;
  for (size_t i = 0; i < candidates.size(); ++i) {
    Candidate& c = candidates[i];
    const double norm = k1 * (1 - b + b * c.words / averageLength);
    for (qsizetype w = 0; w < words.size(); ++w) {
      const double tf = double(hits[i * size_t(words.size()) + size_t(w)]);
      c.score += tf * (k1 + 1) / (tf + norm);
    }
  }
  const auto idOf = [&ids](const Candidate& c) { return QByteArrayView(ids).sliced(c.idAt, c.idSize); };
  // Ties go in path order: the ids' order, as the paths share the collection.
  const auto ranksBefore = [&](const Candidate& x, const Candidate& y) {
    if (x.score != y.score) return x.score > y.score;
    return paths::compareUtf8(idOf(x), idOf(y)) < 0;
  };
  const size_t wanted = limit < 0 ? candidates.size() : std::min(candidates.size(), size_t(limit));
  // Only the first page is put in order; a damaged document read for it
  // (left out, as a scan leaves it) makes room for the next.
  std::partial_sort(candidates.begin(), candidates.begin() + qsizetype(wanted), candidates.end(), ranksBefore);
  std::vector<DocumentPtr> found;
  for (size_t i = 0; i < candidates.size() && found.size() < wanted; ++i) {
    if (i == wanted) std::sort(candidates.begin() + qsizetype(i), candidates.end(), ranksBefore);
    Candidate& c = candidates[i];
    if (!c.doc) {
      const QString path = collectionPath + QLatin1Char('/') + QString::fromUtf8(idOf(c));
      const std::optional<QByteArray> bytes = m_store->get(path);
      if (bytes) c.doc = decode(path, *bytes);
    }
    if (c.doc) found.push_back(c.doc);
  }
  return found;
}

// ---- writes ----

void Engine::checkWrite(const WriteOp& op, const Map* old, const std::optional<Map>& result, const Caller& caller,
                        Timestamp now) {
  if (caller.trusted) return;
  Access access = Access::Update;
  if (op.kind == WriteOp::Kind::Delete) {
    access = Access::Delete;
  } else if (!old) {
    access = Access::Create;
  }
  AccessRequest request{access, op.path, caller.uid, old, result ? &*result : nullptr, {}, lookupFunction()};
  request.time = now;
  request.scan = [this](const QString& collectionPath) {
    std::vector<Map> documents;
    try {
      paths::collectionPath(collectionPath);
      scanSource(QuerySpec{.path = collectionPath}, [&](const DocumentPtr& doc) { documents.push_back(doc->data); });
    } catch (const DocDbError&) {
    }
    return documents;
  };
  if (!m_rules.permits(request)) throw denied();
}

void Engine::commit(std::vector<WriteOp> ops, const Caller& caller, const std::vector<ReadRecord>& reads) {
  writeOut(resolve(std::move(ops), caller, reads));
}

std::vector<std::exception_ptr> Engine::commitEach(std::vector<PendingCommit> commits) {
  std::vector<std::exception_ptr> outcomes(commits.size());
  std::map<QString, DocumentPtr> staged;
  std::map<QString, std::pair<Mutation, Change>> all;
  std::vector<QByteArray> encoded;  // what the mutations in `all` view
  // The group's writes share one read of the store, and the documents their
  // rules look up again and again (the caller's membership) are read once.
  std::unordered_map<QString, DocumentPtr> read;
  m_staged = &staged;
  m_groupReads = &read;
  const auto resolveAll = [&] {
    for (size_t i = 0; i < commits.size(); ++i) {
      try {
        Resolved one = resolve(std::move(commits[i].ops), commits[i].caller, commits[i].reads);
        for (size_t k = 0; k < one.changes.size(); ++k) {
          const QString path = one.changes[k].path;
          staged.insert_or_assign(path, one.changes[k].after);
          all.insert_or_assign(path, std::pair(std::move(one.mutations[k]), std::move(one.changes[k])));
        }
        for (QByteArray& buffer : one.encoded) encoded.push_back(std::move(buffer));
      } catch (...) {
        outcomes[i] = std::current_exception();
      }
    }
  };
  std::exception_ptr unread;
  try {
    m_store->readTogether(resolveAll);
  } catch (...) {
    unread = std::current_exception();
  }
  m_staged = nullptr;
  m_groupReads = nullptr;
  if (unread) {
    for (std::exception_ptr& outcome : outcomes) outcome = unread;
    return outcomes;
  }
  Resolved merged;
  merged.encoded = std::move(encoded);
  for (auto& [path, write] : all) {
    merged.mutations.push_back(std::move(write.first));
    merged.changes.push_back(std::move(write.second));
  }
  try {
    writeOut(std::move(merged));
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    for (std::exception_ptr& outcome : outcomes) {
      if (!outcome) outcome = failure;
    }
  }
  return outcomes;
}

Engine::Resolved Engine::resolve(std::vector<WriteOp> ops, const Caller& caller, const std::vector<ReadRecord>& reads) {
  // Work on decoded copies; nothing reaches the store until every write of
  // the commit resolved and passed the rules.
  std::map<QString, DocumentPtr> before;
  auto original = [&](const QString& path) -> const DocumentPtr& {
    auto it = before.find(path);
    if (it == before.end()) it = before.emplace(path, load(path)).first;
    return it->second;
  };
  // A whole-document set or a delete by the trusted caller does not depend on
  // the stored version: skipping its read is most of a bulk write's cost.
  auto needsOld = [&](const WriteOp& op) {
    return !caller.trusted || op.kind == WriteOp::Kind::Merge || op.kind == WriteOp::Kind::Update;
  };
  // A read the caller may not make compares as a read of a document that
  // was never there, whatever is stored: the answer ("aborted" or not) must
  // not tell whether another's document exists or changed.
  for (const ReadRecord& read : reads) {
    const DocumentPtr& stored = original(read.path);
    const Map* now = stored && mayGet(read.path, stored->data, caller) ? &stored->data : nullptr;
    const bool same = now ? (read.seen && *read.seen == *now) : !read.seen;
    if (!same) throw DocDbError(ErrorCode::Aborted, QStringLiteral("A document read by the transaction changed"));
  }
  // Each path's result, in path order. Writes sorted by path share a slot per
  // path: one sort of the batch instead of a tree node and lookup per write.
  struct Slot {
    const QString* path;
    std::optional<Map> result;
    bool written = false;
  };
  const std::vector<SortedPath> order = sortedPaths(ops);
  std::vector<Slot> results;
  results.reserve(ops.size());
  std::vector<size_t> slotOf(ops.size());
  for (const SortedPath& sorted : order) {
    const QString& path = ops[sorted.op].path;
    if (results.empty() || *results.back().path != path) results.push_back(Slot{&path, std::nullopt});
    slotOf[sorted.op] = results.size() - 1;
  }
  const Timestamp now = Timestamp::fromTimePoint(m_clock.now());
  for (size_t i = 0; i < ops.size(); ++i) {
    WriteOp& op = ops[i];
    m_faults.check(op.path);
    const bool transforms = validateWrite(op);
    Slot& pending = results[slotOf[i]];
    const Map* old = nullptr;
    if (pending.written) {
      old = pending.result ? &*pending.result : nullptr;
    } else if (needsOld(op)) {
      const DocumentPtr& first = original(op.path);
      old = first ? &first->data : nullptr;
    }
    // A plain set is its own result, and validating it checked its depth;
    // only transforms need resolving.
    const bool plain = op.kind == WriteOp::Kind::Set && !transforms;
    std::optional<Map> result = plain ? std::optional<Map>(std::move(op.data)) : applyWrite(op, old, now);
    if (result && !plain) checkStoredForm(*result);
    checkWrite(op, old, result, caller, now);
    pending.result = std::move(result);
    pending.written = true;
  }

  // Without listeners or cached collections nobody reads the new versions,
  // only their paths: a bulk write builds no documents.
  const bool versions = m_staged || fansOut();
  // The commit's documents are encoded back to back into one buffer that
  // their mutations view: a write allocates no bytes of its own.
  QByteArray encoded;
  std::vector<qsizetype> ends(results.size(), -1);  // -1: nothing to write
  for (size_t i = 0; i < results.size(); ++i) {
    const Slot& slot = results[i];
    const auto known = before.find(*slot.path);
    if (known != before.end() && !known->second && !slot.result) continue;  // deleting what is not there
    const qsizetype start = encoded.size();
    if (slot.result) encoding::appendMap(encoded, *slot.result);
    if (encoded.size() - start > kMaxDocumentBytes) {
      throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("A document may hold at most 1 MiB"));
    }
    ends[i] = encoded.size();
  }
  Resolved resolved;
  resolved.mutations.reserve(results.size());
  resolved.changes.reserve(results.size());
  qsizetype start = 0;
  for (size_t i = 0; i < results.size(); ++i) {
    if (ends[i] < 0) continue;
    Slot& slot = results[i];
    const QString& path = *slot.path;
    std::optional<QByteArray> bytes;
    if (slot.result) bytes = QByteArray::fromRawData(encoded.constData() + start, ends[i] - start);
    start = ends[i];
    resolved.mutations.push_back(mutationFor(path, slot.result ? &*slot.result : nullptr, std::move(bytes)));
    DocumentPtr next =
        versions && slot.result ? std::make_shared<const Document>(Document{path, std::move(*slot.result)}) : nullptr;
    resolved.changes.push_back(Change{path, std::move(next)});
  }
  resolved.encoded.push_back(std::move(encoded));
  return resolved;
}

void Engine::writeOut(Resolved resolved) {
  if (resolved.mutations.empty()) return;
  Commit commit;
  commit.mutations = std::move(resolved.mutations);
  m_store->commit(commit);
  apply(resolved.changes);
}

bool Engine::mayGet(const QString& path, const Map& stored, const Caller& caller) {
  return caller.trusted ||
         m_rules.permits(AccessRequest{Access::Get, path, caller.uid, &stored, nullptr, {}, lookupFunction()});
}

void Engine::recursiveDelete(const QString& documentPath, const Caller& caller) {
  paths::documentPath(documentPath);
  // Decided from the path and the caller before anything is read, so neither
  // a refusal nor its time tells what the subtree holds.
  if (!caller.trusted && !m_rules.permits(AccessRequest{
                             Access::DeleteTree, documentPath, caller.uid, nullptr, nullptr, {}, lookupFunction()}))
    throw denied();
  std::vector<WriteOp> ops;
  ops.push_back(makeDeleteOp(documentPath));
  bool tooMany = false;
  m_store->scanSubtree(documentPath, [&](const QString& path, const QByteArray&) {
    if (!caller.trusted && ops.size() >= kMaxTreeDeleteDocuments) {
      tooMany = true;
      return;
    }
    ops.push_back(makeDeleteOp(path));
  });
  if (tooMany)
    throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("A recursive delete may remove at most 500 documents"));
  commit(std::move(ops), caller);
}

// ---- listeners ----

void Engine::post(Deliveries deliveries) {
  if (deliveries.empty()) return;
  QMetaObject::invokeMethod(
      m_context.get(),
      [deliveries = std::move(deliveries)] {
        for (const auto& deliver : deliveries) deliver();
      },
      Qt::QueuedConnection);
}

void Engine::fail(const std::shared_ptr<Listener>& listener, std::exception_ptr error, Deliveries& out) {
  removeListener(listener->id);
  listener->dead = true;
  out.push_back([listener, error] {
    if (listener->onError) listener->onError(error);
  });
}

quint64 Engine::listenDocument(const QString& path, CallerSource caller, DocumentCallback onData,
                               ErrorCallback onError) {
  auto listener = std::make_shared<DocListener>();
  listener->id = m_nextId++;
  listener->caller = std::move(caller);
  listener->onError = std::move(onError);
  listener->onData = std::move(onData);
  listener->path = path;
  Deliveries out;
  try {
    listener->last = getDocument(path, listener->caller());
  } catch (...) {
    listener->dead = true;
    out.push_back([listener, error = std::current_exception()] {
      if (listener->onError) listener->onError(error);
    });
    post(std::move(out));
    return listener->id;
  }
  m_docListeners.emplace(listener->id, listener);
  m_byDocument[path].push_back(listener->id);
  out.push_back([listener, doc = listener->last] {
    if (!listener->dead) listener->onData(doc);
  });
  post(std::move(out));
  return listener->id;
}

void Engine::fillQuery(QueryListener& listener, ReadScope& scope) {
  listener.matching.clear();
  listener.byPath.clear();
  scanSource(listener.matcher.shape(), [&](const DocumentPtr& doc) {
    if (!listener.matcher.inSource(doc->path) || !scope.visible(*doc) || !listener.matcher.matches(*doc)) return;
    listener.byPath.emplace(doc->path, listener.matching.insert(listener.matcher.entry(doc)).first);
  });
}

quint64 Engine::listenQuery(const QuerySpec& shape, CallerSource caller, QueryCallback onData, ErrorCallback onError) {
  const quint64 id = m_nextId++;
  Deliveries out;
  std::shared_ptr<QueryListener> listener;
  try {
    listener = std::make_shared<QueryListener>(shape);
    listener->id = id;
    listener->caller = std::move(caller);
    listener->onError = onError;
    listener->onData = std::move(onData);
    m_faults.check(shape.path);
    ReadScope scope(*this, listener->caller(), shape);
    if (!scope.allowed()) throw denied();
    if (!shape.group && !m_cache.count(shape.path)) {
      auto cache = std::make_unique<CachedCollection>();
      m_store->scanCollection(shape.path, [&](const QString& path, const QByteArray& bytes) {
        if (DocumentPtr doc = decode(path, bytes)) cache->docs.emplace(path, std::move(doc));
      });
      m_cache.emplace(shape.path, std::move(cache));
    }
    if (!shape.group) ++m_cache.at(shape.path)->users;
    m_queryListeners.emplace(id, listener);
    (shape.group ? m_byGroup : m_byCollection)[shape.path].push_back(id);
    fillQuery(*listener, scope);
    listener->window = std::make_shared<std::vector<DocumentPtr>>(listener->matcher.window(listener->matching));
  } catch (...) {
    if (listener) {
      fail(listener, std::current_exception(), out);
    } else {
      out.push_back([onError, error = std::current_exception()] {
        if (onError) onError(error);
      });
    }
    post(std::move(out));
    return id;
  }
  out.push_back([listener, window = listener->window] {
    if (!listener->dead) listener->onData(*window);
  });
  post(std::move(out));
  return id;
}

quint64 Engine::listenGroupChanges(const QString& collectionId, const Caller& caller, ChangesCallback onChanges,
                                   ErrorCallback onError) {
  const quint64 id = m_nextId++;
  try {
    paths::checkId(collectionId);
    if (!caller.trusted) throw denied();
    m_faults.check(collectionId);
  } catch (...) {
    post({[onError, error = std::current_exception()] {
      if (onError) onError(error);
    }});
    return id;
  }
  auto feed = std::make_shared<ChangeFeed>(ChangeFeed{id, collectionId, std::move(onChanges), std::move(onError)});
  m_feeds.emplace(id, feed);
  m_feedsByGroup[collectionId].push_back(id);
  return id;
}

void Engine::removeListener(quint64 id) {
  if (auto it = m_feeds.find(id); it != m_feeds.end()) {
    it->second->dead = true;
    removeId(m_feedsByGroup, it->second->collectionId, id);
    m_feeds.erase(it);
    return;
  }
  if (auto it = m_docListeners.find(id); it != m_docListeners.end()) {
    it->second->dead = true;
    removeId(m_byDocument, it->second->path, id);
    m_docListeners.erase(it);
    return;
  }
  if (auto it = m_queryListeners.find(id); it != m_queryListeners.end()) {
    it->second->dead = true;
    const QuerySpec& shape = it->second->matcher.shape();
    removeId(shape.group ? m_byGroup : m_byCollection, shape.path, id);
    const QString path = shape.path;
    const bool group = shape.group;
    m_queryListeners.erase(it);
    if (!group) releaseCache(path);
  }
}

void Engine::unlisten(quint64 id) { removeListener(id); }

void Engine::releaseCache(const QString& collectionPath) {
  auto it = m_cache.find(collectionPath);
  if (it != m_cache.end() && --it->second->users <= 0) m_cache.erase(it);
}

std::optional<bool> Engine::followWindow(QueryListener& l, const SetChange& change) {
  const QuerySpec& shape = l.matcher.shape();
  if (change.count != 1 || !l.window || !shape.limit || *shape.limit <= 0 || shape.limitToLast || shape.start ||
      shape.end)
    return std::nullopt;
  // The window is the set's first `limit` documents: the change leaves its
  // old place in it, takes its new one if that falls inside, and the
  // documents after the window fill what is left.
  if (l.window.use_count() > 1) l.window = std::make_shared<std::vector<DocumentPtr>>(*l.window);
  std::vector<DocumentPtr>& w = *l.window;
  const auto limit = static_cast<size_t>(*shape.limit);
  const size_t before = w.size();
  auto indexOf = [&w](const DocumentPtr& doc) { return size_t(std::find(w.begin(), w.end(), doc) - w.begin()); };
  const size_t from = change.left ? indexOf(change.left) : w.size();
  const bool left = from < w.size();
  if (left) w.erase(w.begin() + qsizetype(from));
  size_t to = limit;
  if (change.placed) {
    const auto placed = *change.placed;
    // Its predecessor in the set is in the window unless the new place lies past it.
    to = placed == l.matching.begin() ? 0 : indexOf(std::prev(placed)->doc) + 1;
    if (to <= w.size() && to < limit) {
      w.insert(w.begin() + qsizetype(to), placed->doc);
      if (w.size() > limit) w.pop_back();
    } else {
      to = limit;
    }
  }
  if (w.size() < limit) {
    auto next = w.empty() ? l.matching.begin() : std::next(l.byPath.at(w.back()->path));
    for (; next != l.matching.end() && w.size() < limit; ++next) w.push_back(next->doc);
  }
  // The same document rewritten in place with the same data shows nothing new.
  if (left && to == from && sameDocument(change.left, w[to])) return false;
  return left || to < limit || w.size() != before;
}

void Engine::refreshQuery(QueryListener& listener, const ReadScope& scope, Deliveries& out, const SetChange* change) {
  if (!scope.allowed()) throw denied();
  const std::optional<bool> followed = change ? followWindow(listener, *change) : std::nullopt;
  if (followed && !*followed) return;
  if (!followed) {
    auto window = std::make_shared<std::vector<DocumentPtr>>(listener.matcher.window(listener.matching));
    const bool same = listener.window && sameWindow(*window, *listener.window);
    // Kept either way: the window holds the set's versions.
    listener.window = std::move(window);
    if (same) return;
  }
  out.push_back(
      [l = m_queryListeners.at(listener.id), w = std::shared_ptr<const std::vector<DocumentPtr>>(listener.window)] {
        if (!l->dead) l->onData(*w);
      });
}

void Engine::refreshDocument(const std::shared_ptr<DocListener>& l, const DocumentPtr& now, Deliveries& out) {
  if (sameDocument(now, l->last)) return;
  const Caller caller = l->caller();
  const AccessRequest request{Access::Get, l->path, caller.uid,      now ? &now->data : nullptr,
                              nullptr,     {},      lookupFunction()};
  if (!caller.trusted && !m_rules.permits(request)) {
    fail(l, std::make_exception_ptr(denied()), out);
    return;
  }
  l->last = now;
  out.push_back([l, now] {
    if (!l->dead) l->onData(now);
  });
}

bool Engine::fansOut() const {
  return !m_cache.empty() || !m_byCollection.empty() || !m_byGroup.empty() || !m_byDocument.empty() || !m_feeds.empty();
}

void Engine::apply(const std::vector<Change>& changes) {
  // Nothing cached and nobody listening: a bulk write does no fan-out work
  // (and its changes carry no versions).
  if (!fansOut()) {
    for (const Change& change : changes) m_damaged.erase(change.path);
    return;
  }
  Deliveries out;
  std::unordered_map<quint64, std::vector<std::pair<QString, DocumentPtr>>> fed;
  std::vector<SetChange> touched;
  // Each touched live query sees the change through its caller's access as
  // it is now, decided once per commit.
  std::unordered_map<quint64, std::unique_ptr<ReadScope>> scopes;
  auto scopeOf = [&](QueryListener& l) -> ReadScope& {
    auto it = scopes.find(l.id);
    if (it == scopes.end()) {
      it = scopes.emplace(l.id, std::make_unique<ReadScope>(*this, l.caller(), l.matcher.shape())).first;
    }
    return *it->second;
  };
  for (const Change& change : changes) {
    const QString parent = paths::parentOf(change.path);
    if (auto cached = m_cache.find(parent); cached != m_cache.end()) {
      if (change.after) {
        cached->second->docs[change.path] = change.after;
      } else {
        cached->second->docs.erase(change.path);
      }
    }
    m_damaged.erase(change.path);
    if (const auto feeds = m_feedsByGroup.find(paths::lastSegment(parent)); feeds != m_feedsByGroup.end()) {
      for (quint64 id : feeds->second) fed[id].emplace_back(change.path, change.after);
    }
    for (const auto* index : {&m_byCollection, &m_byGroup}) {
      const auto found = index->find(index == &m_byCollection ? parent : paths::lastSegment(parent));
      if (found == index->end()) continue;
      for (quint64 id : found->second) {
        QueryListener& l = *m_queryListeners.at(id);
        if (!l.matcher.inSource(change.path)) continue;
        const ReadScope& scope = scopeOf(l);
        // A change past the far end of a full window leaves it as it is.
        auto reaches = [&l](const QueryMatcher::Entry& place) {
          return !l.window || l.matcher.reaches(place, *l.window);
        };
        auto found = std::find_if(touched.begin(), touched.end(), [id](const SetChange& c) { return c.id == id; });
        SetChange* set = found == touched.end() ? nullptr : &*found;
        auto record = [&]() -> SetChange& {
          if (!set) set = &touched.emplace_back(SetChange{id});
          return *set;
        };
        if (!scope.allowed()) record().shown = true;
        // Decided first, so a failing access check leaves the set and its
        // places as they were. The path keeps its entry while the document
        // moves: one lookup.
        const bool enters = change.after && scope.visible(*change.after) && l.matcher.matches(*change.after);
        const auto old = l.byPath.find(change.path);
        const bool had = old != l.byPath.end();
        if (had) {
          SetChange& c = record();
          c.shown = c.shown || reaches(*old->second);
          ++c.count;  // leaving and entering again is one change
          c.left = old->second->doc;
          l.matching.erase(old->second);
        }
        if (enters) {
          const auto placed = l.matching.insert(l.matcher.entry(change.after)).first;
          if (had) {
            old->second = placed;
          } else {
            l.byPath.emplace(change.path, placed);
          }
          SetChange& c = record();
          c.shown = c.shown || reaches(*placed);
          if (!had) ++c.count;
          c.placed = placed;
        } else if (had) {
          l.byPath.erase(old);
        }
      }
    }
    if (const auto found = m_byDocument.find(change.path); found != m_byDocument.end()) {
      const std::vector<quint64> ids = found->second;
      for (quint64 id : ids) refreshDocument(m_docListeners.at(id), change.after, out);
    }
  }
  for (auto& [id, changes] : fed) {
    std::shared_ptr<ChangeFeed> feed = m_feeds.at(id);
    try {
      // A failure planned for the group ends the feed as a lost one would end.
      m_faults.check(feed->collectionId);
    } catch (...) {
      removeListener(id);
      out.push_back([feed, error = std::current_exception()] {
        if (feed->onError) feed->onError(error);
      });
      continue;
    }
    out.push_back([feed, changes = std::move(changes)] {
      if (!feed->dead) feed->onChanges(changes);
    });
  }
  for (const SetChange& change : touched) {
    if (!change.shown) continue;
    auto query = m_queryListeners.find(change.id);
    if (query == m_queryListeners.end()) continue;
    std::shared_ptr<QueryListener> l = query->second;
    try {
      refreshQuery(*l, scopeOf(*l), out, &change);
    } catch (...) {
      fail(l, std::current_exception(), out);
    }
  }
  post(std::move(out));
}

void Engine::recheckListeners() {
  Deliveries out;
  std::vector<std::shared_ptr<Listener>> all;
  for (const auto& [id, l] : m_docListeners) all.push_back(l);
  for (const auto& [id, l] : m_queryListeners) all.push_back(l);
  for (const auto& listener : all) {
    if (listener->dead) continue;
    const Caller caller = listener->caller();
    if (caller.trusted) continue;
    if (auto* doc = dynamic_cast<DocListener*>(listener.get())) {
      if (!m_rules.permits(AccessRequest{Access::Get,
                                         doc->path,
                                         caller.uid,
                                         doc->last ? &doc->last->data : nullptr,
                                         nullptr,
                                         {},
                                         lookupFunction()})) {
        fail(listener, std::make_exception_ptr(denied()), out);
      }
      continue;
    }
    // A live query the new caller may still run shows what that caller may see.
    auto& query = static_cast<QueryListener&>(*listener);
    try {
      ReadScope scope(*this, caller, query.matcher.shape());
      if (!scope.allowed()) throw denied();
      fillQuery(query, scope);
      refreshQuery(query, scope, out, nullptr);
    } catch (...) {
      fail(listener, std::current_exception(), out);
    }
  }
  post(std::move(out));
}

}  // namespace qv::platform::docdb
