/*
 * Reads ids out of stored data and lets through only those that fit as one segment of a document
 * path. Missing keys and values of the wrong type give an empty result, not an error.
 */
#include "backend/accounts/stored_ids.h"

namespace qv::backend::accounts {

namespace {

bool isSegment(const QString& id) {
  return !id.isEmpty() && !id.contains(u'/') && id != QLatin1String(".") && id != QLatin1String("..");
}

}  // namespace

QStringList storedIds(const platform::docdb::Map& data, const QString& key) {
  const auto found = data.find(key);
  if (found == data.end() || !found->second.asArray()) return {};
  QStringList ids;
  // Order and duplicates are kept. A list of "t1", 7, "a/b" and ".." gives just "t1".
  for (const platform::docdb::Value& item : *found->second.asArray()) {
    if (item.type() != platform::docdb::ValueType::String) continue;
    const QString& id = item.toString();
    if (isSegment(id)) ids.append(id);
  }
  return ids;
}

QString storedId(const platform::docdb::Map& data, const QString& key) {
  const auto found = data.find(key);
  if (found == data.end() || found->second.type() != platform::docdb::ValueType::String) return {};
  return isSegment(found->second.toString()) ? found->second.toString() : QString();
}

}  // namespace qv::backend::accounts
