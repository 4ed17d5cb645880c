#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "features/chat/models/message_thread.h"
#include "features/chat/models/thread_people.h"
#include "features/teams/models/jersey_design.h"
#include "features/teams/models/team_enums.h"

namespace qv::chat {

// What a thread screen hands down on each render: the thread, who reads
// it and what the user may do in it. Team chat and conversations differ
// only in how they fill it.
struct ThreadViewConfig {
  MessageThread thread;
  std::optional<QString> uid;
  QString hintText;
  bool canPin = false;
  bool canDeleteOthers = false;
  std::vector<MentionCandidate> mentionCandidates;
  QStringList blockedUids;
  // Opens a member's profile; none where people cannot be opened.
  std::function<void(const QString& uid)> onOpenMember;
  std::optional<teams::JerseyDesign> teamJersey;
  std::optional<teams::JerseySilhouette> jerseySilhouette;
  std::map<QString, int> jerseyNumbers;
  std::vector<ChatReader> readers;
};

}  // namespace qv::chat
