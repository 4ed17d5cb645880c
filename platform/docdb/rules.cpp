/*
 * Decides database access by matching slash-split paths against the stored rule patterns, in the
 * order they were added. Single-document access goes through permits(). Queries take two stages:
 * listAccess() asks the matching List rules about the collection, and visible() then applies the
 * conditions it collected to one document at a time. In both stages one granting rule is enough,
 * and without one the answer is no.
 */
#include "platform/docdb/rules.h"

#include <algorithm>

#include "platform/docdb/error.h"
#include "platform/docdb/resource_path.h"

namespace qv::platform::docdb {
namespace {

bool isWildcard(const QString& segment) {
  return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

bool isRecursive(const QString& segment) { return isWildcard(segment) && segment.endsWith(QLatin1String("=**}")); }

// "{teamId}" gives "teamId"; "{rest=**}" first loses its braces, then the three characters "=**",
// and gives "rest".
QString wildcardName(const QString& segment) {
  QString name = segment.mid(1, segment.size() - 2);
  if (name.endsWith(QLatin1String("=**"))) name.chop(3);
  return name;
}

// Parameters are filled in while matching, so a failed match can leave some behind; callers must
// start each pattern with an empty map. A null `params` asks only for the yes or no.
bool matchSegments(const QStringList& pattern, const QStringList& path, QHash<QString, QString>* params) {
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (isRecursive(pattern[i])) {
      // A recursive wildcard needs at least one segment: "teams/{rest=**}" does not match "teams".
      if (i >= path.size()) return false;
      if (params) params->insert(wildcardName(pattern[i]), path.mid(i).join(QLatin1Char('/')));
      return true;
    }
    if (i >= path.size()) return false;
    if (isWildcard(pattern[i])) {
      if (params) params->insert(wildcardName(pattern[i]), path[i]);
    } else if (pattern[i] != path[i]) {
      return false;
    }
  }
  // Refuses a path longer than the pattern, such as "teams/a/members/b" for "teams/{t}".
  return pattern.size() == path.size();
}

// Whether a document pattern covers every document of the collection: the
// pattern must reach the collection and leave the document's id to a
// wildcard. A recursive wildcard keeps only the collection's part.
bool matchCollection(const QStringList& pattern, const QStringList& collection, QHash<QString, QString>* params) {
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (isRecursive(pattern[i])) {
      // Tested before the length check below, so "teams/{rest=**}" also covers the collection
      // "teams" itself, with "rest" empty.
      if (params) params->insert(wildcardName(pattern[i]), collection.mid(i).join(QLatin1Char('/')));
      return true;
    }
    // The collection is used up, so this segment stands for the document id. It must be a wildcard
    // and the last one; its name gets no parameter, as no document is known yet.
    if (i == collection.size()) return isWildcard(pattern[i]) && i + 1 == pattern.size();
    if (isWildcard(pattern[i])) {
      if (params) params->insert(wildcardName(pattern[i]), collection[i]);
    } else if (pattern[i] != collection[i]) {
      return false;
    }
  }
  // The pattern ended within the collection's path and has no segment left for a document id.
  return false;
}

bool grants(const std::vector<Access>& accesses, Access access) {
  return std::find(accesses.begin(), accesses.end(), access) != accesses.end();
}

}  // namespace

std::optional<Map> AccessRequest::document(const QString& documentPath) const {
  if (!lookup) return std::nullopt;
  return lookup(documentPath);
}

std::vector<Map> AccessRequest::documents(const QString& collectionPath) const {
  if (!scan) return {};
  return scan(collectionPath);
}

void Rules::allow(const QString& pattern, std::vector<Access> accesses, Rule rule) {
  m_entries.push_back(Entry{pattern.split(QLatin1Char('/')), std::move(accesses), std::move(rule), nullptr});
}

void Rules::allowList(const QString& pattern, Rule mayList, Rule visible) {
  m_entries.push_back(Entry{pattern.split(QLatin1Char('/')), {Access::List}, std::move(mayList), std::move(visible)});
}

// Makes two entries from one rule. For List it runs with a null `stored`, so a rule passed here
// must not count on the document being there.
void Rules::allowReads(const QString& pattern, const Rule& rule) {
  allow(pattern, {Access::Get}, rule);
  allowList(pattern, rule, nullptr);
}

// The request is taken by value because its parameters are rewritten for each pattern tried.
bool Rules::permits(AccessRequest request) const {
  if (request.access == Access::List) return false;  // see listAccess
  const QStringList path = request.path.split(QLatin1Char('/'));
  for (const Entry& entry : m_entries) {
    if (!grants(entry.accesses, request.access)) continue;
    request.params.clear();
    if (!matchSegments(entry.pattern, path, &request.params)) continue;
    if (entry.rule(request)) return true;
  }
  return false;
}

ListAccess Rules::listAccess(const QString& collectionPath, const std::optional<QString>& uid,
                             const std::function<std::optional<Map>(const QString&)>& lookup) const {
  ListAccess access;
  const QStringList collection = collectionPath.split(QLatin1Char('/'));
  for (const Entry& entry : m_entries) {
    if (!grants(entry.accesses, Access::List)) continue;
    // A new request per entry, so no parameters carry over from an earlier pattern. `scan` stays
    // unset, so documents() returns nothing to a List rule.
    AccessRequest request{Access::List, collectionPath, uid, nullptr, nullptr, {}, lookup};
    if (!matchCollection(entry.pattern, collection, &request.params)) continue;
    if (!entry.rule(request)) continue;
    access.allowed = true;
    // One allowing rule without a condition outweighs the conditions gathered so far, and later
    // entries cannot add to it.
    if (!entry.visible) {
      access.everything = true;
      access.conditions.clear();
      break;
    }
    access.conditions.push_back(ListAccess::Condition{entry.pattern, entry.visible});
  }
  return access;
}

bool Rules::visible(const ListAccess& access, const QString& documentPath, const Map& data,
                    const std::optional<QString>& uid,
                    const std::function<std::optional<Map>(const QString&)>& lookup) const {
  if (!access.allowed) return false;
  if (access.everything) return true;
  const QStringList path = documentPath.split(QLatin1Char('/'));
  for (const ListAccess::Condition& condition : access.conditions) {
    // Matched again with the document's own path, so the condition also gets the last wildcard:
    // "teams/t1/notes/n1" gives teamId "t1" and noteId "n1".
    AccessRequest request{Access::List, documentPath, uid, &data, nullptr, {}, lookup};
    if (!matchSegments(condition.pattern, path, &request.params)) continue;
    if (condition.visible(request)) return true;
  }
  return false;
}

// Looks at patterns alone and calls no rule, so true means that listing is possible, not that a
// caller is allowed.
bool Rules::mayListGroup(const QString& collectionId) const {
  for (const Entry& entry : m_entries) {
    if (!grants(entry.accesses, Access::List)) continue;
    const QStringList& p = entry.pattern;
    // A recursive wildcard reaches collections of any id; otherwise the
    // pattern must end in "<id or wildcard>/{doc}".
    if (std::any_of(p.begin(), p.end(), isRecursive)) return true;
    if (p.size() >= 2 && isWildcard(p.back()) && (isWildcard(p[p.size() - 2]) || p[p.size() - 2] == collectionId))
      return true;
  }
  return false;
}

bool pathMatches(const QString& pattern, const QString& path) {
  return matchSegments(pattern.split(QLatin1Char('/')), path.split(QLatin1Char('/')), nullptr);
}

// The new uid is stored before the handler runs, so a handler that calls currentUid() reads the
// new one. Setting the same uid again does not call it.
void FixedIdentity::setUid(std::optional<QString> uid) {
  if (uid == m_uid) return;
  m_uid = std::move(uid);
  if (m_handler) m_handler();
}

}  // namespace qv::platform::docdb
