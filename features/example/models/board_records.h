#pragma once

#include <QString>

#include "core/records/record.h"

namespace qv::example {

// A member's standing on a board: boards/{boardId}/members/{uid}.
QV_ENUM(BoardRole, owner, member);

struct BoardMember {
  QString uid;
  BoardRole role = BoardRole::member;
  QV_RECORD(BoardMember, QV_KEY(uid), QV_F(role).whenUnknown(BoardRole::member))
};

// A note on a board: boards/{boardId}/notes/{noteId}. Only the board's owner
// pins a note, through the "pinBoardNote" callable.
struct BoardNote {
  QString id;
  QString text;
  QString authorUid;
  bool pinned = false;
  QV_RECORD(BoardNote, QV_KEY(id), QV_F(text), QV_F(authorUid), QV_F(pinned).orDefault())
};

// Where the records live, spelled once for the client and the server.
QString boardMemberPath(const QString& boardId, const QString& uid);
QString boardNotesPath(const QString& boardId);

}  // namespace qv::example
