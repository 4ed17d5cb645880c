#include "core/log/log_console.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <optional>

#include "core/log/app_logger.h"
#include "core/log/secret_redaction.h"

namespace qv::core {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QByteArray encode(const LogEntry& entry) {
  QJsonObject object{
      {QStringLiteral("time"), toIsoString(entry.time)},
      {QStringLiteral("level"), logLevelName(entry.level)},
      {QStringLiteral("message"), redactSecrets(entry.message)},
  };
  if (!entry.errorText.isEmpty()) object.insert(QStringLiteral("error"), redactSecrets(entry.errorText));
  if (!entry.stackTrace.isEmpty()) object.insert(QStringLiteral("stack"), redactSecrets(entry.stackTrace));
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<LogEntry> decode(const QByteArray& line) {
  const QJsonObject object = QJsonDocument::fromJson(line).object();
  if (object.isEmpty()) return std::nullopt;
  LogEntry entry;
  entry.message = object.value(QStringLiteral("message")).toString();
  const QDateTime time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
  entry.time = DateTime::fromQDateTime(time);
  const QString level = object.value(QStringLiteral("level")).toString();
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
  emit entryAdded();
}

// Appends one line; past the size bound the file is rewritten with the
// newest half of its lines, so it never grows without end.
void LogConsole::persist(const LogEntry& entry) {
  const QByteArray line = encode(entry);
  QFile file(m_file);
  if (QFileInfo(m_file).size() + line.size() > kMaxFileBytes && file.open(QIODevice::ReadOnly)) {
    QByteArray kept = file.readAll();
    file.close();
    kept = kept.right(kMaxFileBytes / 2);
    if (const qsizetype firstBreak = kept.indexOf('\n'); firstBreak >= 0) kept.remove(0, firstBreak + 1);
    QSaveFile rewrite(m_file);
    if (rewrite.open(QIODevice::WriteOnly)) {
      rewrite.write(kept + line);
      rewrite.setPermissions(kOwnerOnly);
      rewrite.commit();
    }
    return;
  }
  if (file.open(QIODevice::Append)) {
    file.setPermissions(kOwnerOnly);
    file.write(line);
  }
}

void LogConsole::load() {
  QFile file(m_file);
  if (!file.open(QIODevice::ReadOnly)) return;
  file.setPermissions(kOwnerOnly);
  std::deque<LogEntry> earlier;
  while (!file.atEnd()) {
    if (auto entry = decode(file.readLine())) earlier.push_back(std::move(*entry));
  }
  while (earlier.size() + m_entries.size() > kMaxEntriesInMemory && !earlier.empty()) earlier.pop_front();
  m_entries.insert(m_entries.begin(), earlier.begin(), earlier.end());
}

}  // namespace qv::core
