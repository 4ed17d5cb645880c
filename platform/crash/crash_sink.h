#pragma once

#include <QString>

#include "platform/crash/crash_record.h"

namespace qv::platform::crash {

// Where crash reports go.
class CrashSink {
 public:
  virtual ~CrashSink() = default;
  // Throws on failure.
  virtual void write(const CrashRecord& record) = 0;
};

// Appends each report as one JSON line to an owner-only file.
class FileCrashSink final : public CrashSink {
 public:
  explicit FileCrashSink(QString filePath) : m_filePath(std::move(filePath)) {}
  void write(const CrashRecord& record) override;
  const QString& filePath() const { return m_filePath; }

 private:
  QString m_filePath;
};

}  // namespace qv::platform::crash
