/*
 * Turns a crash report into the JSON object that a sink stores.
 */
#include "platform/crash/crash_record.h"

#include <QJsonObject>

namespace qv::platform::crash {

QJsonObject CrashRecord::toJson() const {
  QJsonObject keys;
  for (auto it = customKeys.begin(); it != customKeys.end(); ++it) keys.insert(it.key(), it.value());
  // Stored in UTC with milliseconds, so reports made in different time zones compare directly.
  return QJsonObject{{"time", time.toUTC().toString(Qt::ISODateWithMs)},
                     {"fatal", fatal},
                     {"reason", reason},
                     {"error", error},
                     {"stackTrace", stackTrace},
                     {"customKeys", keys}};
}

}  // namespace qv::platform::crash
