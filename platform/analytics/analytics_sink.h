#pragma once

#include <QString>

#include "platform/analytics/analytics_event.h"

namespace qv::platform::analytics {

// Where analytics events go.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Throws on failure.
  virtual void write(const AnalyticsEvent& event) = 0;
};

// Appends each event as one JSON line to an owner-only file.
class FileAnalyticsSink final : public AnalyticsSink {
 public:
  explicit FileAnalyticsSink(QString filePath) : m_filePath(std::move(filePath)) {}
  void write(const AnalyticsEvent& event) override;

 private:
  QString m_filePath;
};

}  // namespace qv::platform::analytics
