#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/ui/base/ink_pressable.h"
#include "features/chat/models/conversation.h"
#include "features/chat/models/messageable_person.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavIconButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::chat {

std::optional<ConversationParticipant> otherParticipant(const Conversation& conversation, const QString& uid);
// The other participant's name ("Unnamed player"), or the group's ("Group chat").
QString conversationTitle(const Conversation& conversation, const QString& uid);
// Only an entry of false in participantsSeen is unread; a missing one is read.
bool isConversationUnread(const Conversation& conversation, const QString& uid);

// One conversation in the list: avatar, title (bolder and with a dot when
// unread), the last message's time and text, a chevron.
class ConversationTile : public core::ui::InkPressable {
  Q_OBJECT

 public:
  ConversationTile(const Conversation& conversation, const QString& uid, bool large, int padding,
                   std::function<void()> onTap, QWidget* parent = nullptr);
  bool showsUnread() const { return m_unread; }
  QString title() const { return m_title; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_unread;
  QString m_title;
  int m_padding;
};

// The user's conversations, latest first, or the empty or error card.
class ConversationList : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  ConversationList(QString uid, bool wide, QWidget* parent = nullptr);
  QString shownState() const { return m_shown; }

 protected:
  void render() override;

 private:
  QString m_uid;
  bool m_wide;
  QString m_shown;
};

// A person to start a conversation with: avatar, name, teams, and a check
// when selected. A long press (or right click) also selects.
class ParticipantPickerRow : public core::ui::InkPressable {
  Q_OBJECT

 public:
  static constexpr int kLongPressMs = 500;

  ParticipantPickerRow(const MessageablePerson& person, bool selected, std::function<void()> onTap,
                       std::function<void()> onSelect, QWidget* parent = nullptr);
  // Where the check circle is painted.
  QRect circleRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void pressed();

  bool m_selected;
  std::function<void()> m_onTap;
  std::function<void()> m_onSelect;
  QTimer m_longPress;
  QPoint m_pressAt;
  bool m_pressOnCircle = false;
  bool m_heldToSelect = false;
};

}  // namespace qv::chat
