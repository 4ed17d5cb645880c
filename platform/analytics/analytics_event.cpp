/*
 * Encodes an event as a JSON object, with its time in UTC to the millisecond.
 */
#include "platform/analytics/analytics_event.h"

#include <QJsonObject>

namespace qv::platform::analytics {

QJsonObject AnalyticsEvent::toJson() const {
  QJsonObject encoded;
  for (const auto& [key, value] : parameters) {
    // Keeps the value's kind: 0.5 stays a number.
    encoded.insert(key, std::visit([](const auto& v) { return QJsonValue(v); }, value));
  }
  return QJsonObject{{"time", time.toUTC().toString(Qt::ISODateWithMs)}, {"name", name}, {"parameters", encoded}};
}

}  // namespace qv::platform::analytics
