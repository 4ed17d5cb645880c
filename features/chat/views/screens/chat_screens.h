#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "features/chat/models/message_thread.h"
#include "features/chat/views/screens/chat_panels.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

class QBoxLayout;
class QVBoxLayout;

namespace qv::chat {

class ThreadViewState;
class ThreadMessageList;
class TypingIndicator;
class MessageComposer;
class MessageSearchResults;

// What the thread screens share: the view state, made once the screen has
// its container, and the long-lived parts (messages, search results,
// typing row, composer) in a column under a bar and an optional strip.
class ThreadScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  static constexpr int kWideWidth = 840;

  ThreadViewState* viewState() const { return m_state; }
  ThreadMessageList* messageList() const { return m_list; }
  TypingIndicator* typingIndicator() const { return m_typing; }
  MessageComposer* composer() const { return m_composer; }
  PinnedMessageRow* pinnedRow() const { return m_pinned; }
  bool isWide() const { return m_wide; }

 protected:
  ThreadScreen(MessageThread thread, QWidget* parent);
  void ensureParts();
  // Replaces the bar, the pinned row and the side panel (any may be null).
  void placeChrome(QWidget* bar, PinnedMessageRow* pinned, QWidget* side);
  void resizeEvent(QResizeEvent* event) override;

  MessageThread m_thread;
  ThreadViewState* m_state = nullptr;
  ThreadMessageList* m_list = nullptr;
  MessageSearchResults* m_results = nullptr;
  TypingIndicator* m_typing = nullptr;
  MessageComposer* m_composer = nullptr;
  bool m_wide = false;
  std::vector<std::shared_ptr<void>> m_listened;

 private:
  QVBoxLayout* m_column = nullptr;
  QBoxLayout* m_row = nullptr;
  QPointer<QWidget> m_bar;
  QPointer<PinnedMessageRow> m_pinned;
  QPointer<QWidget> m_side;
};

// A team's chat tab: the thread with the team's names, jerseys, readers and
// staff rights; on narrow windows the newest pinned message and the
// "COMING UP" strip, on wide ones the header and the side panel.
class TeamChatScreen : public ThreadScreen {
  Q_OBJECT

 public:
  explicit TeamChatScreen(QString teamId, QWidget* parent = nullptr);
  QString barTitle() const { return m_barTitle; }
  ComingUpStrip* comingUp() const { return m_strip; }
  ChatSidePanel* sidePanel() const { return m_sidePanel; }

 protected:
  void render() override;

 private:
  QString m_teamId;
  std::optional<bool> m_expanded;
  QString m_seenKey;
  QString m_barTitle;
  QPointer<ComingUpStrip> m_strip;
  std::function<void(schedule::RsvpStatus)> m_onAnswer;
  std::function<void(QList<qint64>)> m_onVote;
  QPointer<ChatSidePanel> m_sidePanel;
};

// One direct or group conversation.
class ConversationScreen : public ThreadScreen {
  Q_OBJECT

 public:
  explicit ConversationScreen(QString conversationId, QWidget* parent = nullptr);
  QString barTitle() const { return m_barTitle; }
  core::ui::PavIconButton* renameButton() const { return m_rename; }

 protected:
  void render() override;

 private:
  QString m_conversationId;
  QString m_barTitle;
  QPointer<core::ui::PavIconButton> m_rename;
};

// "/messages": the user's conversations and the way to start one.
class ConversationsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit ConversationsScreen(QWidget* parent = nullptr);

 protected:
  void render() override;
};

// "/messages/new": a tap on a person starts a direct conversation; a tap
// on their circle, a long press or a right click begins a group selection
// (or takes them out of it), named through "Next (n)".
class NewConversationScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit NewConversationScreen(QWidget* parent = nullptr);
  const QSet<QString>& selection() const { return m_selection; }
  core::ui::PavTextButton* nextButton() const { return m_next; }
  void tapPerson(const QString& uid);
  void toggleInGroup(const QString& uid);
  void startConversation(QStringList uids, std::optional<QString> groupName);
  void promptGroupName();

 protected:
  void render() override;

 private:
  QSet<QString> m_selection;
  QPointer<core::ui::PavTextButton> m_next;
  std::shared_ptr<void> m_listened;
};

platform::router::PageBuilder teamChatPage();
platform::router::PageBuilder conversationsPage();
platform::router::PageBuilder newConversationPage();
platform::router::PageBuilder conversationPage();

}  // namespace qv::chat
