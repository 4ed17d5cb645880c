#include "core/services/preferences_service.h"

#include <QHashFunctions>

#include "platform/device/preferences_store.h"

namespace qv::core {

size_t qHash(const PreferenceScope& scope, size_t seed) {
  return scope.value ? ::qHash(*scope.value, seed) : seed ^ 0x5bd1e995;
}

PreferencesService::PreferencesService(platform::device::PreferencesStore& store, std::optional<QString> scope)
    : store_(&store), scope_(std::move(scope)) {}

QString PreferencesService::scopedPreferenceKey(const QString& key) const {
  if (!scope_ || scope_->isEmpty()) return key;
  return *scope_ + QStringLiteral("!_") + key;
}

bool PreferencesService::getBoolPreference(const QString& key, bool defaultValue) const {
  return store_->getBool(scopedPreferenceKey(key)).value_or(defaultValue);
}

QString PreferencesService::getStringPreference(const QString& key, const QString& defaultValue) const {
  return store_->getString(scopedPreferenceKey(key)).value_or(defaultValue);
}

QStringList PreferencesService::getStringListPreference(const QString& key) const {
  return store_->getStringList(scopedPreferenceKey(key)).value_or(QStringList());
}

void PreferencesService::setBoolPreference(const QString& key, bool value) const {
  store_->setBool(scopedPreferenceKey(key), value);
}

void PreferencesService::setStringPreference(const QString& key, const QString& value) const {
  store_->setString(scopedPreferenceKey(key), value);
}

void PreferencesService::setStringListPreference(const QString& key, const QStringList& value) const {
  store_->setStringList(scopedPreferenceKey(key), value);
}

void PreferencesService::removePreference(const QString& key) const { store_->remove(scopedPreferenceKey(key)); }

}  // namespace qv::core
