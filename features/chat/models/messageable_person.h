#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::chat {

// Someone the user may start a conversation with: a member of one of the
// user's teams, with the names of the teams they share in the user's order.
// Computed, never stored.
struct MessageablePerson {
  QString uid;
  std::optional<QString> displayName;
  QStringList teamNames;

  bool operator==(const MessageablePerson&) const = default;
};

}  // namespace qv::chat
