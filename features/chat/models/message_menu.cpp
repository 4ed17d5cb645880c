/*
 * Decides what a message's menu offers and which character a typed reaction takes. The plan is
 * built from the arguments alone, row by row, so the order of the pushes is the order of the menu.
 */
#include "features/chat/models/message_menu.h"

#include <QTextBoundaryFinder>

namespace qv::chat {

std::vector<QString> quickReactions() {
  return {QStringLiteral("\U0001F44D"),   QStringLiteral("\U0001F525"), QStringLiteral("\U0001F602"),
          QStringLiteral("\u2764\uFE0F"), QStringLiteral("\U0001F62E"), QStringLiteral("\U0001F64F")};
}

MessageMenuPlan messageMenuPlan(const Message& message, const std::optional<QString>& uid, bool canPin,
                                bool canDeleteOthers) {
  // False for everyone while signed out, which is why report is then offered on any message.
  const bool mine = uid && *uid == message.senderUid;
  MessageMenuPlan plan{.reactionsEnabled = uid.has_value()};
  plan.actions = {MessageMenuAction::reply, MessageMenuAction::copy};
  if (canPin) plan.actions.push_back(message.pinned ? MessageMenuAction::unpin : MessageMenuAction::pin);
  if (mine) plan.actions.push_back(MessageMenuAction::edit);
  if (mine || canDeleteOthers) plan.actions.push_back(MessageMenuAction::remove);
  if (!mine) plan.actions.push_back(MessageMenuAction::report);
  return plan;
}

std::optional<QString> firstReaction(const QString& typed) {
  if (typed.isEmpty()) return std::nullopt;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, typed);
  const qsizetype end = graphemes.toNextBoundary();
  // The finder returns -1 when it has no further boundary; the whole text is then taken.
  const QString first = typed.left(end > 0 ? end : typed.size());
  if (first.trimmed().isEmpty()) return std::nullopt;
  return first;
}

}  // namespace qv::chat
