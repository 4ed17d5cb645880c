/*
 * Keeps preferences in a map and mirrors them to a file. Setters and remove change the map, mark
 * the store dirty and start a zero-delay timer; when the event loop fires it, flush writes the
 * whole map through encodePreferences. open fills the map through decodePreferences and sets a
 * damaged file aside before anything can overwrite it. The timer and the destructor log and record
 * a failed write, while a direct flush throws.
 */
#include "platform/device/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <QtDebug>
#include <cmath>

#include "platform/device/app_directories.h"
#include "platform/device/device_error.h"
#include "platform/device/preferences_file.h"

namespace qv::platform::device {
namespace {

// Declared without a body: a kind lacking a specialisation below fails at link time instead of
// getting a wrong name.
template <class T>
const char* kindName();
template <>
const char* kindName<bool>() {
  return "bool";
}
template <>
const char* kindName<qint64>() {
  return "int";
}
template <>
const char* kindName<double>() {
  return "double";
}
template <>
const char* kindName<QString>() {
  return "string";
}
template <>
const char* kindName<QStringList>() {
  return "stringList";
}

// Names the kind a value holds at the moment, for the wrong-kind message.
const char* kindOf(const PreferencesStore::Value& value) {
  return std::visit([](const auto& v) { return kindName<std::decay_t<decltype(v)>>(); }, value);
}

// The first free "<file>.damaged", "<file>.damaged-2", ... beside the file.
QString backupPathFor(const QString& filePath) {
  QString candidate = filePath + ".damaged";
  // Counts up until a name is free, so earlier backups are not replaced: .damaged, then
  // .damaged-2, then .damaged-3.
  for (int n = 2; QFileInfo::exists(candidate); ++n) candidate = QString("%1.damaged-%2").arg(filePath).arg(n);
  return candidate;
}

}  // namespace

PreferencesStore::PreferencesStore(QString filePath) : m_filePath(std::move(filePath)), m_flushTimer(new QTimer) {
  m_flushTimer->setSingleShot(true);
  // Zero delay means the next turn of the event loop. Without a running loop the change waits for
  // flush() or the destructor.
  m_flushTimer->setInterval(0);
  // Capturing this is sound because the store owns the timer, so the timer cannot outlive it.
  QObject::connect(m_flushTimer.get(), &QTimer::timeout, [this] { flushQuietly(); });
}

// Uses the quiet form because an exception leaving a destructor would end the program.
PreferencesStore::~PreferencesStore() { flushQuietly(); }

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory() {
  // The empty path marks a store without a file; scheduleFlush checks for it. The constructor is
  // private, so make_unique cannot be used.
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(QString()));
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const QString& filePath) {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(filePath));
  QFile file(filePath);
  // Nothing is created yet; the file appears with the first write.
  if (!file.exists()) return store;
  if (!file.open(QIODevice::ReadOnly)) {
    throw DeviceError("unreadable",
                      QString("Could not read the preferences file %1: %2").arg(filePath, file.errorString()));
  }
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray content = file.readAll();
  // Closed before the copy or rename below, which some platforms refuse for an open file.
  file.close();
  try {
    DecodedPreferences decoded = decodePreferences(content);
    store->m_values = std::move(decoded.values);
    if (!decoded.dropped.isEmpty()) {
      // The next write leaves the dropped entries out: keep the file as it was.
      const QString backup = backupPathFor(filePath);
      // A copy and not a move: the store goes on using the original file with the entries that
      // could be read.
      if (QFile::copy(filePath, backup)) {
        QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner);
        store->m_damagedFileBackup = backup;
      }
      qWarning().noquote() << "Preferences file" << filePath << "had" << decoded.dropped.size()
                           << "unreadable entries; they are dropped, the others kept (copy:" << backup << ")";
      store->m_droppedKeys = std::move(decoded.dropped);
    }
  } catch (const DeviceError& error) {
    // Keep the damaged file for inspection instead of overwriting it on the
    // next write; the app starts with empty preferences.
    const QString backup = backupPathFor(filePath);
    // If the damaged file cannot be moved, opening fails, since the next write would otherwise
    // replace the only copy of it.
    if (!QFile::rename(filePath, backup)) {
      throw DeviceError("damaged", QString("%1 (%2), and it could not be moved aside").arg(error.what(), filePath));
    }
    qWarning().noquote() << error.what() << "- moved to" << backup << "and starting with empty preferences";
    store->m_damagedFileBackup = backup;
  }
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::openInDataFolder() {
  return open(QDir(dataFolder()).filePath("preferences.json"));
}

bool PreferencesStore::contains(const QString& key) const { return m_values.count(key) > 0; }

QStringList PreferencesStore::keys() const {
  QStringList result;
  // std::map iterates in key order, so the list comes out sorted.
  for (const auto& entry : m_values) result.append(entry.first);
  return result;
}

template <class T>
std::optional<T> PreferencesStore::get(const QString& key) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  // get_if matches the exact kind and converts nothing: reading a whole number as a decimal is an
  // error too.
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  throw DeviceError("wrong-kind",
                    QString("Preference '%1' holds a %2, not a %3").arg(key, kindOf(it->second), kindName<T>()));
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const { return get<bool>(key); }
std::optional<qint64> PreferencesStore::getInt(const QString& key) const { return get<qint64>(key); }
std::optional<double> PreferencesStore::getDouble(const QString& key) const { return get<double>(key); }
std::optional<QString> PreferencesStore::getString(const QString& key) const { return get<QString>(key); }
std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const { return get<QStringList>(key); }

void PreferencesStore::setBool(const QString& key, bool value) { put(key, value); }
void PreferencesStore::setInt(const QString& key, qint64 value) { put(key, value); }
void PreferencesStore::setDouble(const QString& key, double value) {
  // Checked before put, so a refused value leaves the old one in place and schedules no write.
  if (!std::isfinite(value)) {
    throw DeviceError("invalid-value", QString("Preference '%1' cannot hold %2").arg(key).arg(value));
  }
  put(key, value);
}
void PreferencesStore::setString(const QString& key, const QString& value) { put(key, value); }
void PreferencesStore::setStringList(const QString& key, const QStringList& value) { put(key, value); }

void PreferencesStore::remove(const QString& key) {
  // Removing an absent key changes nothing and so causes no write.
  if (m_values.erase(key) > 0) scheduleFlush();
}

void PreferencesStore::put(const QString& key, Value value) {
  // Replaces the old value whatever its kind was, so a key can change from a text to a number.
  m_values.insert_or_assign(key, std::move(value));
  scheduleFlush();
}

void PreferencesStore::scheduleFlush() {
  // A store without a file never becomes dirty, so flush and the destructor return early for it.
  if (m_filePath.isEmpty()) return;
  m_dirty = true;
  // A timer already running is left alone; it writes the map as it stands when it fires, so later
  // changes are included.
  if (!m_flushTimer->isActive()) m_flushTimer->start();
}

void PreferencesStore::flush() {
  // Stopped first, so that a direct flush also cancels the write still queued on the event loop.
  m_flushTimer->stop();
  if (!m_dirty) return;
  const auto fail = [this](const QString& why) {
    throw DeviceError("write-failed", QString("Could not write the preferences file %1: %2").arg(m_filePath, why));
  };
  // Wrapped again so that callers get the code "write-failed" for a folder problem as well.
  try {
    ensurePrivateFolder(QFileInfo(m_filePath).absolutePath());
  } catch (const DeviceError& error) {
    fail(error.what());
  }
  // Writes to a temporary file that replaces the real one only in commit(). If anything throws
  // before that, the old file stays as it was.
  QSaveFile file(m_filePath);
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  // Narrowed before the first byte of content is written.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray content = encodePreferences(m_values);
  if (file.write(content) != content.size() || !file.commit()) fail(file.errorString());
  // Reached only after a successful commit. After a failure the store stays dirty, and the next
  // change, a direct flush or the destructor tries again.
  m_dirty = false;
  m_lastWriteError.reset();
}

void PreferencesStore::flushQuietly() {
  try {
    flush();
  } catch (const DeviceError& error) {
    m_lastWriteError = QString::fromUtf8(error.what());
    qWarning().noquote() << error.what();
  }
}

}  // namespace qv::platform::device
