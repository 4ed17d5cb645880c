#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class QTimer;

namespace qv::platform::device {

// The device's key-value preferences: flags, whole numbers, decimals, texts
// and text lists, kept in one JSON file. The in-memory map is the truth: a
// write is visible to the next read at once, and the file is rewritten
// (write-then-rename) on the event loop shortly after, several writes in a
// row coalescing into one. A failed file write is logged and kept as
// lastWriteError(); the in-memory value stays.
class PreferencesStore {
 public:
  using Value = std::variant<bool, qint64, double, QString, QStringList>;

  // Opens the store kept in filePath (a missing file is an empty store). A
  // file damaged as a whole is moved aside to damagedFileBackup() and the
  // store starts empty. An entry of an unknown kind or damaged drops only
  // that entry (droppedKeys()): the file is copied aside first and the other
  // entries are kept. A file that cannot be read or moved aside throws
  // DeviceError. The file is set owner-only on open.
  static std::unique_ptr<PreferencesStore> open(const QString& filePath);
  // The app's store: preferences.json in the data folder.
  static std::unique_ptr<PreferencesStore> openInDataFolder();
  // A store with no file, for tests.
  static std::unique_ptr<PreferencesStore> inMemory();

  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  ~PreferencesStore();  // writes a pending change before it goes

  bool contains(const QString& key) const;
  QStringList keys() const;

  // Absent keys read as nothing; a key holding another kind throws
  // DeviceError "wrong-kind".
  std::optional<bool> getBool(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  void setBool(const QString& key, bool value);
  void setInt(const QString& key, qint64 value);
  // Throws DeviceError "invalid-value" for NaN and infinities (JSON has none).
  void setDouble(const QString& key, double value);
  void setString(const QString& key, const QString& value);
  void setStringList(const QString& key, const QStringList& value);
  void remove(const QString& key);

  // Writes a pending change now; throws DeviceError "write-failed".
  void flush();
  bool hasPendingWrite() const { return m_dirty; }

  const QString& filePath() const { return m_filePath; }
  const QString& damagedFileBackup() const { return m_damagedFileBackup; }
  const QStringList& droppedKeys() const { return m_droppedKeys; }
  const std::optional<QString>& lastWriteError() const { return m_lastWriteError; }

 private:
  explicit PreferencesStore(QString filePath);
  template <class T>
  std::optional<T> get(const QString& key) const;
  void put(const QString& key, Value value);
  void scheduleFlush();
  void flushQuietly();

  QString m_filePath;
  QString m_damagedFileBackup;
  QStringList m_droppedKeys;
  std::map<QString, Value> m_values;
  bool m_dirty = false;
  std::optional<QString> m_lastWriteError;
  std::unique_ptr<QTimer> m_flushTimer;
};

}  // namespace qv::platform::device
