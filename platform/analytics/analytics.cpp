/*
 * Checks analytics events and passes them to a sink. A screen view is built as an ordinary event
 * and goes through logEvent(), so the same name checks and text limit apply to it. A rejected
 * event throws before the sink is called.
 */
#include "platform/analytics/analytics.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/analytics/analytics_error.h"
#include "platform/device/app_directories.h"

namespace qv::platform::analytics {
namespace {

constexpr size_t kMaxParameters = 25;
constexpr qsizetype kMaxTextLength = 100;

// The pattern takes one letter and up to 39 further characters, so an empty name fails. The word
// in what, "event" or "parameter", only serves the message.
void checkName(const QString& name, const char* what) {
  static const QRegularExpression shape("^[A-Za-z][A-Za-z0-9_]{0,39}$");
  if (!shape.match(name).hasMatch()) {
    throw AnalyticsError("invalid-argument", QString("Invalid analytics %1 name '%2'").arg(what, name));
  }
  for (const char* reserved : {"firebase_", "google_", "ga_"}) {
    if (name.startsWith(reserved)) {
      throw AnalyticsError("invalid-argument",
                           QString("Analytics %1 name '%2' uses a reserved prefix").arg(what, name));
    }
  }
}

// Checks the names and cuts overlong texts, as analytics services do.
void prepareEvent(const QString& name, AnalyticsParameters& parameters) {
  checkName(name, "event");
  if (parameters.size() > kMaxParameters) {
    throw AnalyticsError("invalid-argument", QString("Event '%1' has more than 25 parameters").arg(name));
  }
  for (auto& [key, value] : parameters) {
    checkName(key, "parameter");
    // Cuts the text in place, in the map that is later written; numbers pass unchanged.
    if (QString* text = std::get_if<QString>(&value)) text->truncate(kMaxTextLength);
  }
}

}  // namespace

Analytics::Analytics(std::shared_ptr<AnalyticsSink> sink) : m_sink(std::move(sink)) {}

Analytics& Analytics::shared() {
  // A function-local static is built once, on the first call, even when threads race to it.
  static Analytics analytics(
      std::make_shared<FileAnalyticsSink>(QDir(device::dataFolder()).filePath("analytics.jsonl")));
  return analytics;
}

async::Task<> Analytics::logEvent(QString name, AnalyticsParameters parameters) {
  prepareEvent(name, parameters);
  m_sink->write(AnalyticsEvent{QDateTime::currentDateTime(), std::move(name), std::move(parameters)});
  co_return;
}

async::Task<> Analytics::logScreenView(QString screenName, std::optional<QString> screenClass) {
  AnalyticsParameters parameters{{"screen_name", std::move(screenName)}};
  // Without a class the key is left out rather than sent empty.
  if (screenClass) parameters.emplace("screen_class", *screenClass);
  co_await logEvent("screen_view", std::move(parameters));
}

}  // namespace qv::platform::analytics
