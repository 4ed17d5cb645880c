#pragma once

#include <QString>
#include <QStringList>

#include "platform/state/notifier.h"

namespace qv::chat {

// The ids of one kind ("event", "poll") a user has already seen as inline
// cards of one team, kept on the device under "team_" + teamId and the key
// kind + "_seen_ids", in the order they were first marked.
class SeenIdsController : public platform::state::Notifier<QStringList> {
 public:
  SeenIdsController(QString kind, QString teamId) : m_kind(std::move(kind)), m_teamId(std::move(teamId)) {}

  QStringList build() override;
  // Adds the id and stores the set; an id already seen writes nothing.
  void markSeen(const QString& id);

 private:
  QString storedKey() const { return m_kind + QStringLiteral("_seen_ids"); }

  QString m_kind;
  QString m_teamId;
};

// By (kind, team id).
extern const platform::state::NotifierProvider<SeenIdsController>::Family<QString, QString> seenIdsProvider;

}  // namespace qv::chat
