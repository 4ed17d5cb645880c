#include "platform/docdb/rules.h"

#include <algorithm>

namespace qv::platform::docdb {
namespace {

bool isWildcard(const QString& segment) {
  return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

bool isRecursive(const QString& segment) { return isWildcard(segment) && segment.endsWith(QLatin1String("=**}")); }

QString wildcardName(const QString& segment) {
  QString name = segment.mid(1, segment.size() - 2);
  if (name.endsWith(QLatin1String("=**"))) name.chop(3);
  return name;
}

bool matchSegments(const QStringList& pattern, const QStringList& path, QHash<QString, QString>* params) {
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (isRecursive(pattern[i])) {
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
  return pattern.size() == path.size();
}

}  // namespace

void Rules::allow(const QString& pattern, std::vector<Access> accesses, Rule rule) {
  m_entries.push_back(Entry{pattern.split(QLatin1Char('/')), std::move(accesses), std::move(rule)});
}

bool Rules::permits(AccessRequest request) const {
  const QStringList path = request.path.split(QLatin1Char('/'));
  for (const Entry& entry : m_entries) {
    if (std::find(entry.accesses.begin(), entry.accesses.end(), request.access) == entry.accesses.end()) continue;
    request.params.clear();
    if (!matchSegments(entry.pattern, path, &request.params)) continue;
    if (entry.rule(request)) return true;
  }
  return false;
}

bool Rules::mayList(const QString& collectionPath) const {
  // Any id stands in for the documents: a wildcard or recursive last segment matches it.
  const QStringList path = (collectionPath + QStringLiteral("/{any}")).split(QLatin1Char('/'));
  for (const Entry& entry : m_entries) {
    if (std::find(entry.accesses.begin(), entry.accesses.end(), Access::List) == entry.accesses.end()) continue;
    if (matchSegments(entry.pattern, path, nullptr)) return true;
  }
  return false;
}

bool pathMatches(const QString& pattern, const QString& path) {
  return matchSegments(pattern.split(QLatin1Char('/')), path.split(QLatin1Char('/')), nullptr);
}

void FixedIdentity::setUid(std::optional<QString> uid) {
  if (uid == m_uid) return;
  m_uid = std::move(uid);
  if (m_handler) m_handler();
}

}  // namespace qv::platform::docdb
