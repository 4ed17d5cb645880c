#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <vector>

#include "core/log/log_entry.h"
#include "platform/async/subscription.h"

namespace qv::core {

class AppLogger;

// The in-app log console: records the entries of the loggers registered with
// it while it is switched on, shows them in LogConsoleView, and keeps them
// across runs in a file of its own (one JSON object a line, owner-only,
// bounded, secrets redacted by the one JSON-lines writer).
class LogConsole : public QObject {
  Q_OBJECT

 public:
  static LogConsole& instance();

  void switchOn() { m_on = true; }
  bool isOn() const { return m_on; }

  // Loggers are held by identity: registering one again changes nothing.
  void registerLogger(AppLogger& logger);
  int loggerCount() const { return static_cast<int>(m_loggers.size()); }

  // Where entries persist; loads what earlier runs left there. Without one,
  // entries live only in memory.
  void setPersistenceFile(const QString& path);
  QString persistenceFile() const { return m_file; }

  const std::deque<LogEntry>& entries() const { return m_entries; }

  static constexpr int kMaxEntriesInMemory = 2000;
  static constexpr qint64 kMaxFileBytes = 1 << 20;

 signals:
  void entryAdded();

 private:
  LogConsole() = default;
  void record(const LogEntry& entry);
  void persist(const LogEntry& entry);
  void load();

  bool m_on = false;
  std::vector<const AppLogger*> m_loggers;
  std::vector<platform::async::Subscription> m_subscriptions;
  std::deque<LogEntry> m_entries;
  QString m_file;
};

}  // namespace qv::core
