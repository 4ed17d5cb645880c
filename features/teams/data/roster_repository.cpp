/*
 * Reads and writes the roster entries of one team's season, each stored in a document keyed by
 * uid. Reads go through the typed collection and yield RosterEntry records, while both writes
 * build a plain field map and pass it to one shared merge helper. The two writes differ in how
 * they treat a missing value: one leaves the field out, the other writes null.
 */
#include "features/teams/data/roster_repository.h"

#include "features/teams/data/team_references.h"
#include "platform/docdb/set_options.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// Turns an empty optional into an explicit null, so the field is still part of the write.
template <class T>
docdb::Value orNull(const std::optional<T>& value) {
  if (!value) return docdb::Value(nullptr);
  return docdb::Value(*value);
}

// Takes its arguments by value so that the coroutine holds its own copies while it is suspended.
async::Task<> mergeInto(docdb::DocumentReference entry, docdb::Map fields) {
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await entry.set(std::move(fields), merge);
}

}  // namespace

async::Stream<std::vector<RosterEntry>> RosterRepository::watchRosterEntries(const QString& teamId,
                                                                             const QString& seasonId) const {
  return rosterEntriesCollection(*m_database, teamId, seasonId)
      .snapshots()
      .map([](const docdb::TypedQuerySnapshot<RosterEntry>& snapshot) { return snapshot.records(); });
}

async::Task<std::optional<RosterEntry>> RosterRepository::readRosterEntry(QString teamId, QString seasonId,
                                                                          QString uid) const {
  const auto entry = rosterEntriesCollection(*m_database, teamId, seasonId).doc(uid);
  const docdb::TypedDocumentSnapshot<RosterEntry> snapshot = co_await entry.get();
  co_return snapshot.data();
}

async::Task<> RosterRepository::mergeRosterFields(QString teamId, QString seasonId, QString uid,
                                                  std::optional<QString> displayName, std::optional<QString> position,
                                                  std::optional<int> jerseyNumber,
                                                  std::optional<bool> managerOnly) const {
  // The uid is always in the map, even when every optional is empty. With only a position given,
  // the map holds uid and position, so this method cannot clear a field.
  docdb::Map fields{{QStringLiteral("uid"), uid}};
  if (displayName) fields.insert_or_assign(QStringLiteral("displayName"), *displayName);
  if (position) fields.insert_or_assign(QStringLiteral("position"), *position);
  if (jerseyNumber) fields.insert_or_assign(QStringLiteral("jerseyNumber"), *jerseyNumber);
  if (managerOnly) fields.insert_or_assign(QStringLiteral("managerOnly"), *managerOnly);
  // raw() leaves the typed reference behind, since a partial map is written here and not a whole
  // RosterEntry.
  const docdb::DocumentReference entry = rosterEntriesCollection(*m_database, teamId, seasonId).doc(uid).raw();
  co_await mergeInto(entry, std::move(fields));
}

async::Task<> RosterRepository::mergeRosterEntry(QString teamId, QString seasonId, QString uid,
                                                 std::optional<QString> displayName, std::optional<QString> position,
                                                 std::optional<int> jerseyNumber, bool managerOnly) const {
  // All six fields are written each time, so an empty jerseyNumber replaces a stored number with
  // null, and active becomes true whatever it was before.
  docdb::Map fields{
      {QStringLiteral("uid"), uid},
      {QStringLiteral("displayName"), orNull(displayName)},
      {QStringLiteral("position"), orNull(position)},
      {QStringLiteral("jerseyNumber"), orNull(jerseyNumber)},
      {QStringLiteral("active"), true},
      {QStringLiteral("managerOnly"), managerOnly},
  };
  const docdb::DocumentReference entry = rosterEntriesCollection(*m_database, teamId, seasonId).doc(uid).raw();
  co_await mergeInto(entry, std::move(fields));
}

}  // namespace qv::teams
