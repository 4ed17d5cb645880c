#include "features/chat/state/seen_ids.h"

#include "core/services/preferences_service.h"

namespace qv::chat {

QStringList SeenIdsController::build() {
  QStringList ids;
  for (const QString& id : ref().read(core::teamPreferences(m_teamId)).getStringListPreference(storedKey()))
    if (!ids.contains(id)) ids.append(id);
  return ids;
}

void SeenIdsController::markSeen(const QString& id) {
  if (state().contains(id)) return;
  QStringList seen = state();
  seen.append(id);
  // The store writes its file in the background; a failed write loses the
  // mark at the next start only.
  ref().read(core::teamPreferences(m_teamId)).setStringListPreference(storedKey(), seen);
  setState(std::move(seen));
}

const platform::state::NotifierProvider<SeenIdsController>::Family<QString, QString> seenIdsProvider("seenIdsProvider");

}  // namespace qv::chat
