/*
 * Records entries from registered loggers into a bounded in-memory queue, appends them to a
 * JSON-lines file and signals the view. Setting the file loads its earlier entries in front of
 * those already held. Memory keeps the raw text; redaction happens where the file is written or
 * the entry is shown.
 */
#include "core/log/log_console.h"

#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "core/log/app_logger.h"
#include "platform/device/json_lines_file.h"

namespace qv::core {

namespace {

// The writer (platform::device::appendJsonLine) redacts the secrets.
QJsonObject encode(const LogEntry& entry) {
  // decode reads these same keys, so a renamed key must change in both places.
  QJsonObject object{
      {QStringLiteral("time"), toIsoString(entry.time)},
      {QStringLiteral("level"), logLevelName(entry.level)},
      {QStringLiteral("message"), entry.message},
  };
  if (!entry.errorText.isEmpty()) object.insert(QStringLiteral("error"), entry.errorText);
  if (!entry.stackTrace.isEmpty()) object.insert(QStringLiteral("stack"), entry.stackTrace);
  return object;
}

std::optional<LogEntry> decode(const QJsonObject& object) {
  if (object.isEmpty()) return std::nullopt;
  LogEntry entry;
  entry.message = object.value(QStringLiteral("message")).toString();
  const QDateTime time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
  entry.time = DateTime::fromQDateTime(time);
  const QString level = object.value(QStringLiteral("level")).toString();
  // An unknown or absent level loads as info. The exception itself cannot be restored, so a loaded
  // entry may have errorText while hasError() is false.
  entry.level = level == QLatin1String("error")     ? LogLevel::error
                : level == QLatin1String("warning") ? LogLevel::warning
                                                    : LogLevel::info;
  entry.errorText = object.value(QStringLiteral("error")).toString();
  entry.stackTrace = object.value(QStringLiteral("stack")).toString();
  return entry;
}

}  // namespace

LogConsole& LogConsole::instance() {
  static LogConsole console;
  return console;
}

void LogConsole::registerLogger(AppLogger& logger) {
  if (std::find(m_loggers.begin(), m_loggers.end(), &logger) != m_loggers.end()) return;
  m_loggers.push_back(&logger);
  m_subscriptions.push_back(logger.entries().listen([this](const LogEntry& entry) {
    // Checked per entry, so a logger may be registered before switching on; what it logs until
    // then is dropped.
    if (m_on) record(entry);
  }));
}

void LogConsole::setPersistenceFile(const QString& path) {
  m_file = path;
  load();
}

void LogConsole::record(const LogEntry& entry) {
  m_entries.push_back(entry);
  while (m_entries.size() > kMaxEntriesInMemory) m_entries.pop_front();
  if (!m_file.isEmpty()) persist(entry);
  // Sent last, because the view reads the newest entry from the back of the queue.
  emit entryAdded();
}

// Appends one line through the one JSON-lines writer; past the size bound
// it keeps the newest half of the file, so the file never grows without end.
void LogConsole::persist(const LogEntry& entry) {
  try {
    platform::device::appendJsonLine(m_file, encode(entry), kMaxFileBytes);
  } catch (const std::exception& error) {
    // The console must not log its own failure into itself.
    qWarning("[log console] %s", error.what());
  }
}

// Entries in memory take precedence over older ones from the file: with 1500 loaded and 700 held,
// the oldest 200 loaded are dropped to stay at 2000. No signal is sent, so a view shows loaded
// entries at its next rebuild.
void LogConsole::load() {
  std::deque<LogEntry> earlier;
  for (const QJsonObject& object : platform::device::readJsonLines(m_file)) {
    if (auto entry = decode(object)) earlier.push_back(std::move(*entry));
  }
  while (earlier.size() + m_entries.size() > kMaxEntriesInMemory && !earlier.empty()) earlier.pop_front();
  m_entries.insert(m_entries.begin(), earlier.begin(), earlier.end());
}

}  // namespace qv::core
