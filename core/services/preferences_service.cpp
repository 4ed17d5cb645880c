/*
 * Maps preference keys into a scope and passes reads and writes on to the device store under the
 * mapped key. The provider family builds one service per scope over the same store, so scopes are
 * kept apart by key text alone.
 */
#include "core/services/preferences_service.h"

#include <QHashFunctions>

#include "platform/device/preferences_store.h"

namespace qv::core {

// Scopes that compare equal must hash alike. No scope and an empty text compare unequal, so the
// missing value gets its own mix of the seed.
size_t qHash(const PreferenceScope& scope, size_t seed) {
  return scope.value ? ::qHash(*scope.value, seed) : seed ^ 0x5bd1e995;
}

PreferencesService::PreferencesService(platform::device::PreferencesStore& store, std::optional<QString> scope)
    : m_store(&store), m_scope(std::move(scope)) {}

QString PreferencesService::scopedPreferenceKey(const QString& key) const {
  // No scope and an empty scope both leave the key bare and so share stored values. With scope
  // "team_a", "flag" becomes "team_a!_flag".
  if (!m_scope || m_scope->isEmpty()) return key;
  return *m_scope + QStringLiteral("!_") + key;
}

bool PreferencesService::getBoolPreference(const QString& key, bool defaultValue) const {
  // The default applies only when the store yields no value; a stored false wins over a default of
  // true.
  return m_store->getBool(scopedPreferenceKey(key)).value_or(defaultValue);
}

QString PreferencesService::getStringPreference(const QString& key, const QString& defaultValue) const {
  return m_store->getString(scopedPreferenceKey(key)).value_or(defaultValue);
}

QStringList PreferencesService::getStringListPreference(const QString& key) const {
  return m_store->getStringList(scopedPreferenceKey(key)).value_or(QStringList());
}

void PreferencesService::setBoolPreference(const QString& key, bool value) const {
  m_store->setBool(scopedPreferenceKey(key), value);
}

void PreferencesService::setStringPreference(const QString& key, const QString& value) const {
  m_store->setString(scopedPreferenceKey(key), value);
}

void PreferencesService::setStringListPreference(const QString& key, const QStringList& value) const {
  m_store->setStringList(scopedPreferenceKey(key), value);
}

void PreferencesService::removePreference(const QString& key) const { m_store->remove(scopedPreferenceKey(key)); }

const platform::state::Provider<PreferencesService>::Family<PreferenceScope> preferencesProvider(
    "preferencesProvider", [](platform::state::Ref& ref, const PreferenceScope& scope) {
      // The service keeps just a pointer, so the store must outlive it.
      return PreferencesService(*ref.watch(sharedPreferencesProvider), scope.value);
    });

}  // namespace qv::core
