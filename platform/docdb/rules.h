#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/docdb/value.h"

namespace qv::platform::docdb {

enum class Access { Get, List, Create, Update, Delete };

// What a rule decides on. For List the rule is asked once per document the
// query returns (stored = that document); for Create and Update `incoming`
// is the document as it would be after the write.
struct AccessRequest {
  Access access;
  QString path;                    // the document's path
  std::optional<QString> uid;      // the caller, none when signed out
  const Map* stored = nullptr;     // the stored document, null when missing
  const Map* incoming = nullptr;   // the resulting document, null for reads and deletes
  QHash<QString, QString> params;  // the pattern's {wildcards}
};

using Rule = std::function<bool(const AccessRequest&)>;

// Access rules by document path pattern: "teams/{teamId}/members/{uid}";
// "{rest=**}" as the last segment matches any remaining segments. An access
// is allowed when some rule for it matches the path and returns true; what
// no rule allows is denied.
class Rules {
 public:
  void allow(const QString& pattern, std::vector<Access> accesses, Rule rule);
  bool permits(AccessRequest request) const;
  // Whether any List rule could apply to documents of this collection.
  bool mayList(const QString& collectionPath) const;

 private:
  struct Entry {
    QStringList pattern;
    std::vector<Access> accesses;
    Rule rule;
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
