#include "features/chat/models/chat_limits.h"

#include <QTextBoundaryFinder>

namespace qv::chat {

qsizetype messageTextLength(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

bool messageTextFits(const QString& text) {
  // Cheap for the usual text: a UTF-16 length within the limit is within it.
  if (text.size() <= kMaxMessageTextLength) return true;
  return text.size() <= kMaxMessageTextUnits && messageTextLength(text) <= kMaxMessageTextLength;
}

QString messageTooLongText() { return QStringLiteral("A message can be at most 2,000 characters."); }

}  // namespace qv::chat
