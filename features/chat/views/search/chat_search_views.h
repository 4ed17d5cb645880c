#pragma once

#include <QWidget>
#include <functional>

#include "features/chat/models/message.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class FieldLineEdit;
class PavIconButton;
class PavListView;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::chat {

class ThreadViewState;

// The thread's search field: one line, focused when it appears, the hint
// "Search messages", at most 100 characters (a longer paste keeps the
// first 100). Its text is the thread view state's; Enter searches.
class ChatSearchField : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = 100;

  explicit ChatSearchField(ThreadViewState& state, QWidget* parent = nullptr);
  core::ui::FieldLineEdit* edit() const { return m_edit; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyTheme();

  ThreadViewState& m_state;
  core::ui::FieldLineEdit* m_edit;
};

// The header of a team's chat on wide windows: the search field while the
// search is open, else "Team chat"; the search toggle ("Close search" /
// "Search messages"); while closed, "Direct messages".
class TeamChatHeader : public QWidget {
  Q_OBJECT

 public:
  TeamChatHeader(ThreadViewState& state, std::function<void()> openDirectMessages, QWidget* parent = nullptr);

  ChatSearchField* searchField() const { return m_field; }
  // The search toggle as it shows: "Close search" while open.
  core::ui::PavIconButton* toggleButton() const;
  core::ui::PavIconButton* directMessagesButton() const { return m_directMessages; }
  void refresh();

 private:
  ThreadViewState& m_state;
  core::ui::ThemedText* m_title;
  ChatSearchField* m_field;
  core::ui::PavIconButton* m_toggle;
  core::ui::PavIconButton* m_closeToggle;
  core::ui::PavIconButton* m_directMessages;
};

// The narrow team chat's app bar while searching: the field and a close
// button.
class ChatSearchBar : public QWidget {
  Q_OBJECT

 public:
  explicit ChatSearchBar(ThreadViewState& state, QWidget* parent = nullptr);
  ChatSearchField* searchField() const { return m_field; }
  QWidget* closeButton() const { return m_close; }

 private:
  ChatSearchField* m_field;
  QWidget* m_close;
};

// What stands in place of the messages while the search is open: a hint
// before any search, "Nothing matched.", "Search didn't work." or the
// results, latest ranking first; a tap opens the message in the thread.
class MessageSearchResults : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  MessageSearchResults(ThreadViewState& state, QWidget* parent = nullptr);
  // The card's title or "" while results show.
  QString cardTitle() const;
  core::ui::PavListView* list() const { return m_list; }

 protected:
  void render() override;

 private:
  ThreadViewState& m_state;
  QWidget* m_shown = nullptr;
  core::ui::PavListView* m_list = nullptr;
};

}  // namespace qv::chat
