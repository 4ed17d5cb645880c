#include "features/example/models/board_records.h"

namespace qv::example {

QString boardMemberPath(const QString& boardId, const QString& uid) {
  return QStringLiteral("boards/%1/members/%2").arg(boardId, uid);
}

QString boardNotesPath(const QString& boardId) { return QStringLiteral("boards/%1/notes").arg(boardId); }

}  // namespace qv::example
