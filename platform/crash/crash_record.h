#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

class QJsonObject;

namespace qv::platform::crash {

// One crash report: the error's text, its stack trace, the reason the app
// gave, and the custom keys set on the reporter when it was recorded.
struct CrashRecord {
  QDateTime time;
  QString error;
  QString stackTrace;
  QString reason;
  bool fatal = false;
  QMap<QString, QString> customKeys;

  QJsonObject toJson() const;
};

}  // namespace qv::platform::crash
