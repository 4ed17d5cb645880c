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

template <class T>
const char* kindName();
template <> const char* kindName<bool>() { return "bool"; }
template <> const char* kindName<qint64>() { return "int"; }
template <> const char* kindName<double>() { return "double"; }
template <> const char* kindName<QString>() { return "string"; }
template <> const char* kindName<QStringList>() { return "stringList"; }

const char* kindOf(const PreferencesStore::Value& value) {
  return std::visit([](const auto& v) { return kindName<std::decay_t<decltype(v)>>(); }, value);
}

// The first free "<file>.damaged", "<file>.damaged-2", ... beside the file.
QString backupPathFor(const QString& filePath) {
  QString candidate = filePath + ".damaged";
  for (int n = 2; QFileInfo::exists(candidate); ++n) candidate = QString("%1.damaged-%2").arg(filePath).arg(n);
  return candidate;
}

}  // namespace

PreferencesStore::PreferencesStore(QString filePath) : filePath_(std::move(filePath)), flushTimer_(new QTimer) {
  flushTimer_->setSingleShot(true);
  flushTimer_->setInterval(0);
  QObject::connect(flushTimer_.get(), &QTimer::timeout, [this] { flushQuietly(); });
}

PreferencesStore::~PreferencesStore() { flushQuietly(); }

std::unique_ptr<PreferencesStore> PreferencesStore::inMemory() {
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(QString()));
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const QString& filePath) {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(filePath));
  QFile file(filePath);
  if (!file.exists()) return store;
  if (!file.open(QIODevice::ReadOnly)) {
    throw DeviceError("unreadable", QString("Could not read the preferences file %1: %2").arg(filePath, file.errorString()));
  }
  const QByteArray content = file.readAll();
  file.close();
  try {
    store->values_ = decodePreferences(content);
  } catch (const DeviceError& error) {
    // Keep the damaged file for inspection instead of overwriting it on the
    // next write; the app starts with empty preferences.
    const QString backup = backupPathFor(filePath);
    if (!QFile::rename(filePath, backup)) {
      throw DeviceError("damaged", QString("%1 (%2), and it could not be moved aside").arg(error.what(), filePath));
    }
    qWarning().noquote() << error.what() << "- moved to" << backup << "and starting with empty preferences";
    store->damagedFileBackup_ = backup;
  }
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::openInDataFolder() {
  return open(QDir(dataFolder()).filePath("preferences.json"));
}

bool PreferencesStore::contains(const QString& key) const { return values_.count(key) > 0; }

QStringList PreferencesStore::keys() const {
  QStringList result;
  for (const auto& entry : values_) result.append(entry.first);
  return result;
}

template <class T>
std::optional<T> PreferencesStore::get(const QString& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  throw DeviceError("wrong-kind", QString("Preference '%1' holds a %2, not a %3").arg(key, kindOf(it->second), kindName<T>()));
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const { return get<bool>(key); }
std::optional<qint64> PreferencesStore::getInt(const QString& key) const { return get<qint64>(key); }
std::optional<double> PreferencesStore::getDouble(const QString& key) const { return get<double>(key); }
std::optional<QString> PreferencesStore::getString(const QString& key) const { return get<QString>(key); }
std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const { return get<QStringList>(key); }

void PreferencesStore::setBool(const QString& key, bool value) { put(key, value); }
void PreferencesStore::setInt(const QString& key, qint64 value) { put(key, value); }
void PreferencesStore::setDouble(const QString& key, double value) {
  if (!std::isfinite(value)) {
    throw DeviceError("invalid-value", QString("Preference '%1' cannot hold %2").arg(key).arg(value));
  }
  put(key, value);
}
void PreferencesStore::setString(const QString& key, const QString& value) { put(key, value); }
void PreferencesStore::setStringList(const QString& key, const QStringList& value) { put(key, value); }

void PreferencesStore::remove(const QString& key) {
  if (values_.erase(key) > 0) scheduleFlush();
}

void PreferencesStore::put(const QString& key, Value value) {
  values_.insert_or_assign(key, std::move(value));
  scheduleFlush();
}

void PreferencesStore::scheduleFlush() {
  if (filePath_.isEmpty()) return;
  dirty_ = true;
  if (!flushTimer_->isActive()) flushTimer_->start();
}

void PreferencesStore::flush() {
  flushTimer_->stop();
  if (!dirty_) return;
  const auto fail = [this](const QString& why) {
    throw DeviceError("write-failed", QString("Could not write the preferences file %1: %2").arg(filePath_, why));
  };
  try {
    ensurePrivateFolder(QFileInfo(filePath_).absolutePath());
  } catch (const DeviceError& error) {
    fail(error.what());
  }
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray content = encodePreferences(values_);
  if (file.write(content) != content.size() || !file.commit()) fail(file.errorString());
  dirty_ = false;
  lastWriteError_.reset();
}

void PreferencesStore::flushQuietly() {
  try {
    flush();
  } catch (const DeviceError& error) {
    lastWriteError_ = QString::fromUtf8(error.what());
    qWarning().noquote() << error.what();
  }
}

}  // namespace qv::platform::device
