#pragma once

#include <QString>
#include <optional>
#include <vector>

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

// Keeps the events in memory, for tests; failWith makes every write fail
// with AnalyticsError "unavailable" until cleared.
class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void write(const AnalyticsEvent& event) override;
  void failWith(QString message) { m_failure = std::move(message); }
  void clearFailure() { m_failure.reset(); }

  std::vector<AnalyticsEvent> events;

 private:
  std::optional<QString> m_failure;
};

}  // namespace qv::platform::analytics
