#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/docdb/timestamp.h"
#include "platform/docdb/value.h"

namespace qv::platform::docdb {

enum class Access { Get, List, Create, Update, Delete, DeleteTree };

// What a rule decides on.
// - Get: `path` is the document's, `stored` the document (null when missing).
// - Create, Update: `incoming` is the document as it would be after the
//   write, `stored` the one before (null for a create).
// - Delete: `stored` is the document.
// - List: asked once per query, before any document is looked at: `path` is
//   the collection's, `stored` is null and `params` holds the pattern's
//   wildcards up to the collection (the document's own wildcard is absent).
//   Whether a query may run so depends only on where it looks and who asks,
//   never on what the collection holds.
// - DeleteTree: asked once per recursive delete, before any document is
//   looked at: `path` is the subtree's root document, `stored` is null. Like
//   List, whether it may run depends only on where and who, never on what
//   the subtree holds; every document it deletes must then pass Delete too.
// - A list rule's document condition (Rules::allowList) gets the document:
//   `path` and `params` are the document's, `stored` its data.
struct AccessRequest {
  Access access;
  QString path;
  std::optional<QString> uid;  // the caller, none when signed out
  const Map* stored = nullptr;
  const Map* incoming = nullptr;
  QHash<QString, QString> params;  // the pattern's {wildcards}
  // Reads another document past the rules (a membership, a team) for a
  // decision that depends on one.
  std::function<std::optional<Map>(const QString& documentPath)> lookup;
  // Writes only: every document of a collection past the rules, for a
  // decision that spans its siblings (a team filed in one division only).
  std::function<std::vector<Map>(const QString& collectionPath)> scan;

  // When the write happens, by the database's clock (the moment a server
  // timestamp in it becomes); the epoch for reads and queries.
  Timestamp time{};

  // The document at `documentPath`, none when missing or not a document path.
  std::optional<Map> document(const QString& documentPath) const;
  // The collection's documents; none without a scan (a read's request).
  std::vector<Map> documents(const QString& collectionPath) const;
};

using Rule = std::function<bool(const AccessRequest&)>;

// What a caller may see of one collection through queries.
struct ListAccess {
  struct Condition {
    QStringList pattern;
    Rule visible;
  };
  bool allowed = false;
  bool everything = false;  // some allowing rule sets no document condition
  std::vector<Condition> conditions;
};

// Access rules by document path pattern: "teams/{teamId}/members/{uid}";
// "{rest=**}" as the last segment matches any remaining segments. An access
// is allowed when some rule for it matches the path and returns true; what
// no rule allows is denied.
//
// Queries never depend on documents the caller may not read: the List rule
// decides from the collection's path and the caller whether a query may run
// at all ("permission-denied" when no rule covers the collection or none
// allows it); a document condition given with allowList then decides, per
// stored document, which documents the queries see. Documents it hides are
// dropped before filters, orders, cursors and limits, so they never shape an
// answer: not its size, not its order, not whether it is allowed.
class Rules {
 public:
  void allow(const QString& pattern, std::vector<Access> accesses, Rule rule);
  // A List rule (`mayList`, asked per query) with a document condition
  // (`visible`, asked per document of a listed collection).
  void allowList(const QString& pattern, Rule mayList, Rule visible);
  // Get and List on one condition; a collection it lets list shows every
  // document.
  void allowReads(const QString& pattern, const Rule& rule);

  // Get, Create, Update and Delete.
  bool permits(AccessRequest request) const;
  // The List decision for one collection.
  ListAccess listAccess(const QString& collectionPath, const std::optional<QString>& uid,
                        const std::function<std::optional<Map>(const QString&)>& lookup) const;
  // Whether a listed collection's document is visible under `access`.
  bool visible(const ListAccess& access, const QString& documentPath, const Map& data,
               const std::optional<QString>& uid,
               const std::function<std::optional<Map>(const QString&)>& lookup) const;
  // Whether any List rule could cover a collection with this id, as a
  // collection-group query needs.
  bool mayListGroup(const QString& collectionId) const;

 private:
  struct Entry {
    QStringList pattern;
    std::vector<Access> accesses;
    Rule rule;
    Rule visible;  // List only; none: every document
  };
  std::vector<Entry> m_entries;
};

// Whether a document or collection path matches a rule pattern.
bool pathMatches(const QString& pattern, const QString& path);

// Whose access a database session performs.
class IdentitySource {
 public:
  virtual ~IdentitySource() = default;
  virtual std::optional<QString> currentUid() const = 0;
  // Called after the signed-in uid changed; the database re-checks its live queries.
  virtual void setChangeHandler(std::function<void()> handler) = 0;
};

// An identity set by hand: tests, and start-up before sign-in is wired.
class FixedIdentity final : public IdentitySource {
 public:
  explicit FixedIdentity(std::optional<QString> uid = std::nullopt) : m_uid(std::move(uid)) {}
  std::optional<QString> currentUid() const override { return m_uid; }
  void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
  void setUid(std::optional<QString> uid);

 private:
  std::optional<QString> m_uid;
  std::function<void()> m_handler;
};

}  // namespace qv::platform::docdb
