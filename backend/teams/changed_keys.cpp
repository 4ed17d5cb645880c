/*
 * Compares two versions of a document at the top level only, so a change deep inside a nested
 * value reports just its outer key.
 */
#include "backend/teams/changed_keys.h"

namespace qv::backend::teams {

namespace {

namespace docdb = platform::docdb;

const docdb::Value* fieldOf(const docdb::Map* data, const QString& key) {
  if (!data) return nullptr;
  const auto found = data->find(key);
  return found == data->end() ? nullptr : &found->second;
}

}  // namespace

QSet<QString> changedKeys(const docdb::Map* before, const docdb::Map& after) {
  QSet<QString> keys;
  for (const auto& [key, value] : after) {
    const docdb::Value* old = fieldOf(before, key);
    if (!old || !(*old == value)) keys.insert(key);
  }
  // The first pass cannot see removed keys, so this one looks for those only the old document has.
  if (before) {
    for (const auto& [key, value] : *before) {
      if (!after.contains(key)) keys.insert(key);
    }
  }
  return keys;
}

}  // namespace qv::backend::teams
