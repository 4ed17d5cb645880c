#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::platform::testing {

// The ids of records in their order; "?" stands for a record without one.
template <class R>
QStringList idsOf(const std::vector<R>& records) {
  QStringList ids;
  for (const R& record : records) ids << record.id.value_or(QStringLiteral("?"));
  return ids;
}

}  // namespace qv::platform::testing
