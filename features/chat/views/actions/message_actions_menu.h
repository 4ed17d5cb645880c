#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "features/chat/models/message.h"
#include "features/chat/models/message_menu.h"
#include "features/chat/views/thread/thread_view_config.h"

namespace qv::chat {

class MessageActionRow;

// A message's menu: the quick reactions and "More emoji", a divider, then
// the actions the user may take (messageMenuPlan). Every entry closes the
// menu first and then acts, reading the controller at tap time; flows hold
// the screen through `flowOwner`, not the menu, which is gone by then.
class MessageActionsMenu : public QWidget {
  Q_OBJECT

 public:
  MessageActionsMenu(QWidget* flowOwner, ThreadViewConfig config, Message message, std::function<void()> reply,
                     std::function<void()> close, bool compact, QWidget* parent = nullptr);

  QList<QWidget*> reactionButtons() const { return m_reactions; }
  QStringList actionLabels() const;
  MessageActionRow* actionRow(const QString& label) const;

 private:
  void act(MessageMenuAction action);

  QPointer<QWidget> m_flowOwner;
  ThreadViewConfig m_config;
  Message m_message;
  std::function<void()> m_reply;
  std::function<void()> m_close;
  QList<QWidget*> m_reactions;
  QList<MessageActionRow*> m_rows;
};

// Opens the compact menu as a pop-up at the pointer's global position
// (kept on the screen), 220 to 260 pixels wide with corners of 14; nothing
// for a message without an id. Returns the pop-up (null when none opened).
QWidget* showMessageMenu(QWidget* context, const ThreadViewConfig& config, const Message& message,
                         std::function<void()> reply, QPoint globalPosition);

}  // namespace qv::chat
