#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <variant>

class QJsonObject;

namespace qv::platform::analytics {

// A parameter value: a text or a number.
using AnalyticsValue = std::variant<QString, qint64, double>;
using AnalyticsParameters = std::map<QString, AnalyticsValue>;

struct AnalyticsEvent {
  QDateTime time;
  QString name;
  AnalyticsParameters parameters;

  QJsonObject toJson() const;
};

}  // namespace qv::platform::analytics
