#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/services/startup_providers.h"
#include "platform/state/providers.h"

namespace qv::platform::device {
class PreferencesStore;
}

namespace qv::core {

// A preferences scope: none (the app-wide keys) or a text such as "team_"
// followed by a team's id. Prints as the text, or "null" for none.
struct PreferenceScope {
  std::optional<QString> value;

  QString toString() const { return value.value_or(QStringLiteral("null")); }
  bool operator==(const PreferenceScope&) const = default;
};
size_t qHash(const PreferenceScope& scope, size_t seed = 0);

// Every device preference goes through this: it maps keys into the scope
// ("team_t1!_chat_inline_cards_expanded") and reads and writes the store.
// Writes are visible at once; the store writes its file in the background,
// and a failed write stays unreported with the new value kept in memory.
class PreferencesService {
 public:
  PreferencesService(platform::device::PreferencesStore& store, std::optional<QString> scope = std::nullopt);

  QString scopedPreferenceKey(const QString& key) const;

  bool getBoolPreference(const QString& key, bool defaultValue = false) const;
  QString getStringPreference(const QString& key, const QString& defaultValue = {}) const;
  QStringList getStringListPreference(const QString& key) const;
  void setBoolPreference(const QString& key, bool value) const;
  void setStringPreference(const QString& key, const QString& value) const;
  void setStringListPreference(const QString& key, const QStringList& value) const;
  void removePreference(const QString& key) const;

 private:
  platform::device::PreferencesStore* m_store;
  std::optional<QString> m_scope;
};

// One member per scope; prints as "preferencesProvider(" + scope + ")".
extern const platform::state::Provider<PreferencesService>::Family<PreferenceScope> preferencesProvider;

// The app-wide member (no scope) and a team's member ("team_" + id).
inline auto appPreferences() { return preferencesProvider(PreferenceScope{}); }
inline auto teamPreferences(const QString& teamId) {
  return preferencesProvider(PreferenceScope{QStringLiteral("team_") + teamId});
}

}  // namespace qv::core
