#include "platform/crash/crash_reporter.h"

#include <QDir>

#include "platform/device/app_directories.h"

namespace qv::platform::crash {

CrashReporter::CrashReporter(std::shared_ptr<CrashSink> sink) : sink_(std::move(sink)) {}

CrashReporter& CrashReporter::shared() {
  static CrashReporter reporter(
      std::make_shared<FileCrashSink>(QDir(device::dataFolder()).filePath("crash-reports.jsonl")));
  return reporter;
}

void CrashReporter::setCustomKey(const QString& key, const QString& value) { customKeys_.insert(key, value); }

async::Task<> CrashReporter::recordError(QString error, QString stackTrace, QString reason, bool fatal) {
  CrashRecord record{QDateTime::currentDateTime(), std::move(error), std::move(stackTrace), std::move(reason), fatal,
                     customKeys_};
  sink_->write(record);
  co_return;
}

}  // namespace qv::platform::crash
