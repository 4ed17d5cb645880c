/*
 * Lets a form ask for its roster entry on each render: request() decides whether a read is due and
 * spawns a coroutine that delivers the result.
 */
#include "features/teams/views/onboarding/own_entry_read.h"

#include <QPointer>
#include <QWidget>

#include "features/teams/state/team_repository_providers.h"
#include "platform/async/task.h"
#include "platform/state/container.h"

namespace qv::teams {

namespace {

// Takes its arguments by value because it outlives the request() call; the QPointer turns null if
// the form is destroyed during the await.
platform::async::Task<> readOwnEntry(QPointer<QWidget> form, RosterRepository roster, QString teamId, QString seasonId,
                                     QString uid, OwnEntryRead::Apply apply) {
  std::optional<RosterEntry> entry;
  try {
    entry = co_await roster.readRosterEntry(teamId, seasonId, uid);
  } catch (...) {
    co_return;
  }
  if (form) apply(entry);
}

}  // namespace

void OwnEntryRead::request(platform::state::Container& container, QWidget* form, const QString& teamId,
                           const std::optional<QString>& uid, const std::optional<QString>& seasonId, Apply apply) {
  if (!uid) return;
  // Holds the season's presence, not its id: (u1, false) becoming (u1, true) triggers the read.
  const std::pair<QString, bool> key{*uid, seasonId.has_value()};
  if (m_readFor == key) return;
  // Set before the read starts, so renders during the await do not spawn another.
  m_readFor = key;
  if (!seasonId) return;
  const RosterRepository roster = container.read(rosterRepositoryProvider);
  platform::async::spawn(readOwnEntry(form, roster, teamId, *seasonId, *uid, std::move(apply)),
                         QStringLiteral("roster entry"));
}

}  // namespace qv::teams
