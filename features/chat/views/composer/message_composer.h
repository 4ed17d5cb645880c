#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/chat/models/composer_text.h"
#include "features/chat/views/thread/thread_view_config.h"

namespace qv::core::ui {
class FieldTextEdit;
class PavIconButton;
}  // namespace qv::core::ui

namespace qv::chat {

class MentionSuggestions;
class ReplyPreview;
class ThreadViewState;
class TypingThrottle;

// The input at the bottom of a thread: the people to mention while "@" is
// typed, the reply target, then the attach button, the field (1 to 4
// visible lines, at most 8 lines and 2000 characters; Enter alone sends,
// with a modifier it breaks the line; while people are offered the arrow
// keys, Enter and Tab pick one instead) and the send button. It keeps the
// user's typing status at most one write every 2.5 seconds and deletes it
// when the field empties, after a send and when it goes. Made once per
// screen: new inputs arrive through setInputs, so what is typed, the
// cursor and the reply target stay whatever the thread delivers.
class MessageComposer : public QWidget {
  Q_OBJECT

 public:
  MessageComposer(ThreadViewState& state, QWidget* parent = nullptr);
  ~MessageComposer() override;

  void setInputs(ThreadViewConfig config, QString senderName, std::optional<QString> senderPhoto, int inset);

  QString text() const;
  core::ui::FieldTextEdit* editor() const { return m_editor; }
  QWidget* attachButton() const;
  QWidget* sendButton() const;
  MentionSuggestions* suggestions() const { return m_suggestions; }
  ReplyPreview* replyPreview() const { return m_replyPreview; }

  // The send button's and Enter's action: nothing for blank text or
  // without a signed-in user.
  void send();
  void pickMention(const MentionCandidate& candidate);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void textChanged();
  void refreshSuggestions();
  bool pickFromKeyboard(int key);
  void refreshReply();
  void refreshButtons();
  void fitEditorHeight();
  void applyEditorColors();
  void writeTyping();
  void clearTyping();

  ThreadViewState& m_state;
  ThreadViewConfig m_config;
  QString m_senderName;
  std::optional<QString> m_senderPhoto;
  MentionPicks m_mentions;
  QString m_lastTrimmed;
  bool m_seenText = false;
  std::optional<QString> m_typingUid;  // the latest uid, for the clear when the composer goes
  std::unique_ptr<TypingThrottle> m_typing;
  MentionSuggestions* m_suggestions;
  ReplyPreview* m_replyPreview;
  QWidget* m_field;
  core::ui::FieldTextEdit* m_editor;
  core::ui::PavIconButton* m_attach;
  core::ui::PavIconButton* m_send;
  QWidget* m_row;
};

}  // namespace qv::chat
