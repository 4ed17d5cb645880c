#include "platform/docdb/sqlite_store.h"

#include <sqlite3.h>

#include <QStringList>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/docdb/error.h"
#include "platform/docdb/resource_path.h"
#include "platform/sqlite/sqlite.h"

namespace qv::platform::docdb {
namespace {

using sqlite::Statement;
using sqlite::StatementUse;

// A file held by another process or a full or failing disk is worth
// retrying ("unavailable"); anything else is ours ("internal"). The SQLite
// message names no path or value; it stays useful for logs.
[[noreturn]] void translate(const sqlite::SqliteError& error) {
  throw DocDbError(error.isTransient() ? ErrorCode::Unavailable : ErrorCode::Internal,
                   QStringLiteral("Storage failure: %1").arg(error.message()));
}

enum Sql {
  kGet,
  kScanCollection,
  kScanGroup,
  kScanSubtree,
  kScanIndexed,
  kSearch,
  kSearchCounts,
  kHasIndex,
  kPut,
  kDelete,
  kGroupAdd,
  kGroupRemove,
  kIndexAdd,
  kIndexRemove,
  kSearchRowOf,
  kSearchScopeOf,
  kSearchAddScope,
  kSearchDropText,
  kSearchDropRow,
  kSearchAddRow,
  kSearchAddText,
  kAddIndexName,
  kBegin,
  kCommit,
  kCount
};

const char* const kSql[kCount] = {
    "SELECT data FROM docdb_documents WHERE parent = ?1 AND id = ?2",
    "SELECT parent, id, data FROM docdb_documents WHERE parent = ?1 ORDER BY id",
    // A top-level collection is its own group: the primary key finds its
    // documents, the group table only the nested ones.
    "SELECT parent, id, data FROM docdb_documents WHERE parent = ?1 "
    "UNION ALL SELECT d.parent, d.id, d.data FROM docdb_groups g "
    "JOIN docdb_documents d ON d.parent = g.parent AND d.id = g.id WHERE g.grp = ?1",
    // Children's parents start with "path/"; '0' is the character after '/'.
    "SELECT parent, id, data FROM docdb_documents WHERE parent >= ?1 || '/' AND parent < ?1 || '0'",
    "SELECT d.parent, d.id, d.data FROM docdb_field_index i JOIN docdb_documents d ON d.parent = i.parent AND d.id = "
    "i.id "
    "WHERE i.parent = ?1 AND i.field = ?2 AND i.key = ?3",
    // Every match of the collection, unranked: the engine ranks what the
    // caller may read, so no hidden document shapes the answer. With the
    // documents, and without (the counts alone). The collection's rows are
    // one range of row ids, which the text index seeks to, so the rows of
    // other collections cost nothing.
    "SELECT r.path, docdb_counts(docdb_search, r.words), d.data FROM docdb_search JOIN docdb_search_rows r "
    "ON r.rid = docdb_search.rowid "
    "JOIN docdb_documents d ON d.parent = r.parent AND d.id = substr(r.path, length(r.parent) + 2) "
    "WHERE docdb_search MATCH ?1 AND docdb_search.rowid BETWEEN ?2 AND ?3",
    "SELECT r.path, docdb_counts(docdb_search, r.words) FROM docdb_search JOIN docdb_search_rows r "
    "ON r.rid = docdb_search.rowid WHERE docdb_search MATCH ?1 AND docdb_search.rowid BETWEEN ?2 AND ?3",
    "SELECT 1 FROM docdb_indexes WHERE name = ?1",
    "INSERT OR REPLACE INTO docdb_documents(parent, id, data) VALUES(?1, ?2, ?3)",
    "DELETE FROM docdb_documents WHERE parent = ?1 AND id = ?2",
    "INSERT OR IGNORE INTO docdb_groups(grp, parent, id) VALUES(?1, ?2, ?3)",
    "DELETE FROM docdb_groups WHERE grp = ?1 AND parent = ?2 AND id = ?3",
    "INSERT OR IGNORE INTO docdb_field_index(parent, field, key, id) VALUES(?1, ?2, ?3, ?4)",
    "DELETE FROM docdb_field_index WHERE parent = ?1 AND id = ?2",
    "SELECT rid FROM docdb_search_rows WHERE path = ?1",
    "SELECT scope FROM docdb_search_scopes WHERE parent = ?1",
    "INSERT INTO docdb_search_scopes(parent) VALUES(?1)",
    "DELETE FROM docdb_search WHERE rowid = ?1",
    "DELETE FROM docdb_search_rows WHERE rid = ?1",
    // The next row id of the collection's range (?4 is the range's start).
    "INSERT INTO docdb_search_rows(rid, path, parent, words) "
    "SELECT coalesce(max(rid), ?4) + 1, ?1, ?2, ?3 FROM docdb_search_rows WHERE rid BETWEEN ?4 AND ?4 + 4294967295",
    "INSERT INTO docdb_search(rowid, body) VALUES(?1, ?2)",
    "INSERT OR IGNORE INTO docdb_indexes(name) VALUES(?1)",
    "BEGIN",
    "COMMIT",
};

// The schema's version, in the file's user_version.
constexpr int kSchemaVersion = 3;

// A text-indexed collection's rows take the row ids of its scope's range:
// scope << 32, then one up for each row (the range's first id stays unused).
constexpr int kScopeBits = 32;
constexpr qint64 kLastScope = (qint64(1) << (63 - kScopeBits)) - 1;
constexpr qint64 kRowsInScope = (qint64(1) << kScopeBits) - 1;

qint64 rangeStart(qint64 scope) { return scope << kScopeBits; }

// Only documents of nested collections are in the group table (by the id of
// their collection), so a write to a top-level collection touches one
// b-tree, as a plain keyed row would.
const char* const kGroupTable =
    "CREATE TABLE IF NOT EXISTS docdb_groups("
    "  grp TEXT NOT NULL, parent TEXT NOT NULL, id TEXT NOT NULL,"
    "  PRIMARY KEY(grp, parent, id)) WITHOUT ROWID;";

// Stores before version 1 kept each document's group in a column of its row,
// under an index of the nested ones (or, earlier still, of every document):
// the nested ones move to the group table, and index and column go. The
// stored bytes of the documents stay as they are.
const char* const kToVersion1 =
    "INSERT OR IGNORE INTO docdb_groups(grp, parent, id) "
    "  SELECT grp, parent, id FROM docdb_documents WHERE grp <> parent;"
    "DROP INDEX IF EXISTS docdb_documents_nested_grp;"
    "DROP INDEX IF EXISTS docdb_documents_grp;"
    "ALTER TABLE docdb_documents DROP COLUMN grp;";

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS docdb_documents("
    "  parent TEXT NOT NULL, id TEXT NOT NULL, data BLOB NOT NULL,"
    "  PRIMARY KEY(parent, id)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS docdb_field_index("
    "  parent TEXT NOT NULL, field TEXT NOT NULL, key BLOB NOT NULL, id TEXT NOT NULL,"
    "  PRIMARY KEY(parent, field, key, id)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS docdb_field_index_doc ON docdb_field_index(parent, id);"
    "CREATE TABLE IF NOT EXISTS docdb_indexes(name TEXT PRIMARY KEY) WITHOUT ROWID;"
    // `words`: how many words the text index found in the row's text (null
    // in rows written before version 2, whose length the index keeps).
    "CREATE TABLE IF NOT EXISTS docdb_search_rows("
    "  rid INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, parent TEXT NOT NULL, words INTEGER);"
    // Each text-indexed collection's scope, the start of its rows' range.
    "CREATE TABLE IF NOT EXISTS docdb_search_scopes(scope INTEGER PRIMARY KEY, parent TEXT NOT NULL UNIQUE);";

const char* const kTextIndex =
    "CREATE VIRTUAL TABLE IF NOT EXISTS docdb_search USING fts5(body, tokenize = 'unicode61 remove_diacritics 2');";

// Stores before version 3 numbered text index rows in the order written,
// every collection's mixed: each collection gets its scope, and its rows,
// in their order, the ids of its range. The index is built again under the
// new ids; the documents stay as they are.
const char* const kToVersion3 =
    "INSERT OR IGNORE INTO docdb_search_scopes(parent) SELECT DISTINCT parent FROM docdb_search_rows ORDER BY parent;"
    "CREATE TEMP TABLE docdb_search_moved AS SELECT "
    "  (s.scope << 32) + row_number() OVER (PARTITION BY r.parent ORDER BY r.rid) AS rid, "
    "  r.path, r.parent, r.words, t.body "
    "  FROM docdb_search_rows r JOIN docdb_search_scopes s ON s.parent = r.parent "
    "  JOIN docdb_search t ON t.rowid = r.rid;"
    "DELETE FROM docdb_search_rows;"
    "DROP TABLE docdb_search;";

const char* const kToVersion3Refill =
    "INSERT INTO docdb_search_rows(rid, path, parent, words) SELECT rid, path, parent, words FROM docdb_search_moved;"
    "INSERT INTO docdb_search(rowid, body) SELECT rid, body FROM docdb_search_moved;"
    "DROP TABLE docdb_search_moved;";

QString quoteWord(const QString& word) {
  QString quoted = word;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int schemaVersion(sqlite::Connection& db) {
  Statement version(db, "PRAGMA user_version", Statement::Lifetime::OneShot);
  return version.step() ? int(version.integer(0)) : 0;
}

bool hasDocumentsTable(sqlite::Connection& db) {
  Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'docdb_documents'",
                  Statement::Lifetime::OneShot);
  return table.step();
}

bool hasWordsColumn(sqlite::Connection& db) {
  Statement column(db, "SELECT 1 FROM pragma_table_info('docdb_search_rows') WHERE name = 'words'",
                   Statement::Lifetime::OneShot);
  return column.step();
}

// Brings the file to this schema in one transaction: a store that fails its
// migration stays as it was. The version is read again under the write
// lock, since another process may have migrated the file meanwhile.
void migrate(sqlite::Connection& db) {
  if (schemaVersion(db) >= kSchemaVersion) return;
  sqlite::transaction(
      db,
      [&db] {
        if (schemaVersion(db) >= kSchemaVersion) return;
        const bool existing = hasDocumentsTable(db);
        const int version = schemaVersion(db);
        db.exec(kGroupTable);
        if (existing && version < 1) db.exec(kToVersion1);
        db.exec(kSchema);
        db.exec(kTextIndex);
        if (!hasWordsColumn(db)) db.exec("ALTER TABLE docdb_search_rows ADD COLUMN words INTEGER");
        if (existing && version < 3) {
          db.exec(kToVersion3);
          db.exec(kTextIndex);
          db.exec(kToVersion3Refill);
        }
        db.exec(QByteArray("PRAGMA user_version = " + QByteArray::number(kSchemaVersion)).constData());
      },
      true);
}

// docdb_counts(docdb_search, words): what ranking a match takes, as native
// int32s: the words of its text, then the occurrences of each phrase
// searched. The words come from the row when it kept them; asking the index
// costs a look-up of its own a match.
void matchCounts(const Fts5ExtensionApi* api, Fts5Context* match, sqlite3_context* result, int count,
                 sqlite3_value** values) {
  int words = 0;
  int instances = 0;
  const bool kept = count > 0 && sqlite3_value_type(values[0]) == SQLITE_INTEGER;
  if (kept) words = sqlite3_value_int(values[0]);
  if ((!kept && api->xColumnSize(match, 0, &words) != SQLITE_OK) || api->xInstCount(match, &instances) != SQLITE_OK) {
    sqlite3_result_error(result, "docdb_counts: the match's counts do not read", -1);
    return;
  }
  std::vector<int32_t> counts(size_t(1 + api->xPhraseCount(match)), 0);
  counts[0] = words;
  for (int i = 0; i < instances; ++i) {
    int phrase = 0;
    int column = 0;
    int offset = 0;
    if (api->xInst(match, i, &phrase, &column, &offset) == SQLITE_OK) ++counts[size_t(1 + phrase)];
  }
  sqlite3_result_blob(result, counts.data(), int(counts.size() * sizeof(int32_t)), SQLITE_TRANSIENT);
}

fts5_api* fts5Of(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  if (!api) throw DocDbError(ErrorCode::Internal, QStringLiteral("The text index cannot be reached"));
  return api;
}

void addMatchCounts(fts5_api* api) {
  if (api->xCreateFunction(api, "docdb_counts", nullptr, &matchCounts, nullptr) != SQLITE_OK)
    throw DocDbError(ErrorCode::Internal, QStringLiteral("The text index's counts cannot be set up"));
}

int countWord(void* words, int flags, const char*, int, int, int) {
  if (!(flags & FTS5_TOKEN_COLOCATED)) ++*static_cast<int*>(words);
  return SQLITE_OK;
}

}  // namespace

// The text index's own tokenizer, with the index's arguments, so a row's
// word count is the index's.
class SqliteStore::WordCounter {
 public:
  explicit WordCounter(fts5_api* api) {
    void* context = nullptr;
    const char* arguments[] = {"remove_diacritics", "2"};
    if (api->xFindTokenizer(api, "unicode61", &context, &m_api) != SQLITE_OK ||
        m_api.xCreate(context, arguments, 2, &m_tokenizer) != SQLITE_OK)
      throw DocDbError(ErrorCode::Internal, QStringLiteral("The text index's tokenizer cannot be set up"));
  }
  ~WordCounter() { m_api.xDelete(m_tokenizer); }
  WordCounter(const WordCounter&) = delete;
  WordCounter& operator=(const WordCounter&) = delete;

  int count(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    int words = 0;
    if (m_api.xTokenize(m_tokenizer, &words, FTS5_TOKENIZE_DOCUMENT, utf8.constData(), int(utf8.size()), &countWord) !=
        SQLITE_OK)
      throw DocDbError(ErrorCode::Internal, QStringLiteral("The text index's tokenizer failed"));
    return words;
  }

 private:
  fts5_tokenizer m_api{};
  Fts5Tokenizer* m_tokenizer = nullptr;
};

namespace {

std::unique_ptr<sqlite::Connection> openConnection(const QString& file) {
  try {
    return std::make_unique<sqlite::Connection>(file, sqlite::OpenOptions{.translate = translate});
  } catch (const DocDbError& error) {
    throw DocDbError(ErrorCode::Unavailable, error.message());
  }
}

}  // namespace

SqliteStore::SqliteStore(const QString& file) : m_db(openConnection(file)) {
  try {
    // Memory-mapped reads and a larger page cache keep scans out of system calls.
    m_db->exec(
        "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
        "PRAGMA mmap_size = 268435456; PRAGMA cache_size = -32768;");
    migrate(*m_db);
    fts5_api* fts5 = fts5Of(m_db->handle());
    addMatchCounts(fts5);
    m_words = std::make_unique<WordCounter>(fts5);
    for (int i = 0; i < kCount; ++i)
      m_statements.push_back(std::make_unique<Statement>(*m_db, kSql[i], Statement::Lifetime::Cached));
  } catch (const DocDbError& error) {
    m_statements.clear();
    throw DocDbError(ErrorCode::Unavailable, error.message());
  }
}

SqliteStore::~SqliteStore() {
  m_statements.clear();
  m_words.reset();
}

Statement& SqliteStore::statement(int which) { return *m_statements[which]; }

std::optional<QByteArray> SqliteStore::get(const QString& documentPath) {
  StatementUse s(statement(kGet));
  s->bind(1, paths::parentOf(documentPath)).bind(2, paths::lastSegment(documentPath));
  if (!s->step()) return std::nullopt;
  return s->blob(0);
}

void SqliteStore::eachDocument(Statement& statement, const RowCallback& row) {
  // The use ends with this scope, also when a row callback throws.
  StatementUse s(statement);
  while (s->step()) row(s->text(0) + QLatin1Char('/') + s->text(1), s->blob(2));
}

void SqliteStore::scanCollection(const QString& collectionPath, const RowCallback& row) {
  eachDocument(statement(kScanCollection).bind(1, collectionPath), row);
}

void SqliteStore::scanGroup(const QString& collectionId, const RowCallback& row) {
  eachDocument(statement(kScanGroup).bind(1, collectionId), row);
}

void SqliteStore::scanSubtree(const QString& documentPath, const RowCallback& row) {
  eachDocument(statement(kScanSubtree).bind(1, documentPath), row);
}

void SqliteStore::scanIndexed(const QString& collectionPath, const QString& field, const QByteArray& key,
                              const RowCallback& row) {
  eachDocument(statement(kScanIndexed).bind(1, collectionPath).bind(2, field).bind(3, key), row);
}

void SqliteStore::search(const QString& collectionPath, const QStringList& words, bool withData,
                         const MatchCallback& match) {
  if (words.isEmpty()) return;
  QStringList quoted;
  for (const QString& word : words) {
    // FTS5 ends a string at a NUL; such a word could never match anyway.
    if (word.contains(QChar(0))) return;
    quoted.append(quoteWord(word));
  }
  qint64 scope = 0;
  {
    StatementUse scopeOf(statement(kSearchScopeOf));
    if (!scopeOf->bind(1, collectionPath).step()) return;
    scope = scopeOf->integer(0);
  }
  StatementUse s(statement(withData ? kSearch : kSearchCounts));
  s->bind(1, quoted.join(QLatin1Char(' '))).bind(2, rangeStart(scope) + 1).bind(3, rangeStart(scope) + kRowsInScope);
  SearchMatch found;
  while (s->step()) {
    found.path = s->utf8View(0);
    // Read in place; the hits reuse the last match's room.
    const QByteArrayView counts = s->blobView(1);
    const size_t n = size_t(counts.size()) / sizeof(int32_t);
    int32_t words = 0;
    if (n > 0) std::memcpy(&words, counts.data(), sizeof words);
    found.words = words;
    found.hits.resize(n > 0 ? n - 1 : 0);
    if (n > 1) std::memcpy(found.hits.data(), counts.data() + sizeof(int32_t), (n - 1) * sizeof(int32_t));
    if (!withData) {
      match(found, nullptr);
      continue;
    }
    const QByteArray data = s->blob(2);
    match(found, &data);
  }
}

bool SqliteStore::hasIndex(const QString& name) {
  StatementUse s(statement(kHasIndex));
  return s->bind(1, name).step();
}

SqliteStore::Utf8Path SqliteStore::utf8Of(const QString& path) {
  // An ASCII path (nearly every one) is copied unit by unit into the kept
  // buffer, its last two '/' noted on the way; any other is converted. The
  // statements that bound the buffer released it when they ran.
  const auto* units = reinterpret_cast<const char16_t*>(path.constData());
  const qsizetype size = path.size();
  m_path.resize(size);
  char* out = m_path.data();
  qsizetype last = -1;
  qsizetype previous = -1;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t u = units[i];
    if (u >= 0x80) {
      m_path = path.toUtf8();
      last = m_path.lastIndexOf('/');
      return Utf8Path{last, m_path.lastIndexOf('/', last - 1) + 1};
    }
    if (u == u'/') {
      previous = last;
      last = i;
    }
    out[i] = static_cast<char>(u);
  }
  return Utf8Path{last, previous + 1};
}

void SqliteStore::apply(const Mutation& m) {
  // One UTF-8 form of the path; parent, id and group are slices of it ('/'
  // is one byte in both encodings).
  // Named copies rather than structured bindings, which clang 14 cannot
  // capture in the lambdas below.
  const Utf8Path slices = utf8Of(m.path);
  const qsizetype parentLength = slices.parentLength;
  const qsizetype groupStart = slices.groupStart;
  const QByteArray& path = m_path;
  const qsizetype idStart = parentLength + 1;
  auto bindKey = [&](Statement& s, int parentAt, int idAt) -> Statement& {
    return s.bindUtf8(parentAt, path, 0, parentLength).bindUtf8(idAt, path, idStart, path.size() - idStart);
  };
  // A top-level collection's documents are their own group.
  const bool nested = groupStart > 0;
  auto bindGroup = [&](Statement& s) -> Statement& {
    return bindKey(s.bindUtf8(1, path, groupStart, parentLength - groupStart), 2, 3);
  };
  if (m.indexed) bindKey(statement(kIndexRemove), 1, 2).run();
  if (m.data) {
    bindKey(statement(kPut), 1, 2).bind(3, *m.data).run();
    if (nested) bindGroup(statement(kGroupAdd)).run();
    for (const IndexEntry& e : m.newIndex) bindKey(statement(kIndexAdd), 1, 4).bind(2, e.field).bind(3, e.key).run();
  } else {
    bindKey(statement(kDelete), 1, 2).run();
    if (nested) bindGroup(statement(kGroupRemove)).run();
  }
  if (!m.searchIndexed) return;
  const QString parent = paths::parentOf(m.path);
  std::optional<qint64> rid;
  {
    StatementUse rowOf(statement(kSearchRowOf));
    if (rowOf->bind(1, m.path).step()) rid = rowOf->integer(0);
  }
  if (rid) {
    statement(kSearchDropText).bind(1, *rid).run();
    statement(kSearchDropRow).bind(1, *rid).run();
  }
  if (m.data && !m.searchText.isEmpty()) {
    const qint64 start = rangeStart(searchScope(parent));
    statement(kSearchAddRow).bind(1, m.path).bind(2, parent).bind(3, m_words->count(m.searchText)).bind(4, start).run();
    const qint64 row = m_db->lastInsertRowId();
    if (row > start + kRowsInScope)
      throw DocDbError(ErrorCode::Internal, QStringLiteral("The collection's text index is full"));
    statement(kSearchAddText).bind(1, row).bind(2, m.searchText).run();
  }
}

qint64 SqliteStore::searchScope(const QString& collectionPath) {
  {
    StatementUse scopeOf(statement(kSearchScopeOf));
    if (scopeOf->bind(1, collectionPath).step()) return scopeOf->integer(0);
  }
  statement(kSearchAddScope).bind(1, collectionPath).run();
  const qint64 scope = m_db->lastInsertRowId();
  if (scope > kLastScope)
    throw DocDbError(ErrorCode::Internal, QStringLiteral("The text index holds too many collections"));
  return scope;
}

void SqliteStore::readTogether(const std::function<void()>& reads) {
  // One read transaction instead of one a statement.
  statement(kBegin).run();
  try {
    reads();
  } catch (...) {
    rollBack();
    throw;
  }
  statement(kCommit).run();
}

void SqliteStore::commit(const Commit& commit) {
  statement(kBegin).run();
  try {
    for (const Mutation& m : commit.mutations) apply(m);
    for (const QString& name : commit.builtIndexes) statement(kAddIndexName).bind(1, name).run();
    statement(kCommit).run();
  } catch (...) {
    rollBack();
    throw;
  }
}

void SqliteStore::rollBack() {
  for (auto& s : m_statements) s->reset();
  try {
    m_db->exec("ROLLBACK");
  } catch (const DocDbError&) {
    // Nothing was open any more: SQLite ends a transaction on some failures.
  }
}

}  // namespace qv::platform::docdb
