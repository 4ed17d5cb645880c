#include "backend/accounts/stored_ids.h"

namespace qv::backend::accounts {

QStringList storedIds(const platform::docdb::Map& data, const QString& key) {
  const auto found = data.find(key);
  if (found == data.end() || !found->second.asArray()) return {};
  QStringList ids;
  for (const platform::docdb::Value& item : *found->second.asArray()) {
    if (item.type() != platform::docdb::ValueType::String) continue;
    const QString& id = item.toString();
    if (id.isEmpty() || id.contains(u'/') || id == QLatin1String(".") || id == QLatin1String("..")) continue;
    ids.append(id);
  }
  return ids;
}

}  // namespace qv::backend::accounts
