#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "features/chat/models/message.h"
#include "features/chat/models/message_thread.h"
#include "platform/async/clock.h"
#include "platform/state/container.h"

class QWidget;

namespace qv::chat {

// What one thread screen holds while it is shown: the reply target, the
// earlier message being viewed, the search and its text. It marks the
// thread read when it opens (and when the signed-in user changes), shows
// the failures of the thread's message actions and attachment sends once
// each, and ticks every 2 seconds so stale typing statuses disappear.
class ThreadViewState : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kTypingTick{2000};

  // The screen owns the state; its container must be handed down already.
  ThreadViewState(QWidget* screen, MessageThread thread);
  ~ThreadViewState() override;

  const MessageThread& thread() const { return m_thread; }
  platform::state::Container& container() const { return m_container; }
  const std::optional<Message>& replyTo() const { return m_replyTo; }
  const std::optional<QString>& viewingMessageId() const { return m_viewingMessageId; }
  bool searchOpen() const { return m_searchOpen; }
  const QString& searchText() const { return m_searchText; }
  void setSearchText(const QString& text) { m_searchText = text; }

  // The signed-in uid the screen sees; marks the thread read after the
  // frame on the first call with one and whenever it changes to another.
  void setUid(const std::optional<QString>& uid);

  // Closing also clears the text and the thread's results.
  void toggleSearch();
  void submitSearch();
  // Closes the search and views the message (one with an id).
  void openSearchResult(const Message& message);
  void viewMessage(const QString& messageId);
  void clearViewing();
  // Sets the target and asks for the composer's focus.
  void setReplyTo(const Message& message);
  void clearReplyTo();
  void unpinMessage(const Message& message);

  // The statuses to show now, the user's own and stale ones left out.
  std::vector<TypingStatus> activeTypists(const std::vector<TypingStatus>& statuses,
                                          const std::optional<QString>& uid) const;

 signals:
  // The reply target, the viewed message or the search opened or closed.
  void changed();
  void composerFocusRequested();
  // The search text was cleared (the field follows it).
  void searchTextReset();
  void ticked();

 private:
  void startTick();
  template <class Value>
  void reactToFailure(const Value* previous, const Value& next);

  QPointer<QWidget> m_screen;
  platform::state::Container& m_container;
  MessageThread m_thread;
  std::optional<Message> m_replyTo;
  std::optional<QString> m_viewingMessageId;
  bool m_searchOpen = false;
  QString m_searchText;
  std::optional<QString> m_markedFor;
  platform::async::Clock& m_clock;
  platform::async::TimerHandle m_tick;
  std::vector<std::shared_ptr<void>> m_listened;
};

}  // namespace qv::chat
