#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/layout/theme_aware.h"
#include "features/chat/models/message.h"
#include "platform/async/subscription.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::chat {

// The preview colours of senders, fixed and in this order.
inline constexpr std::array<QRgb, 4> kChatPreviewPalette{0xFFC08A1E, 0xFF2F6FED, 0xFF10B981, 0xFFE0233D};
// The sender's colour: stable across runs and devices, by uid only.
QColor chatPreviewColor(const QString& senderUid);
// The first character of the trimmed name in capitals, "?" for a blank name.
QString chatPreviewInitial(const QString& senderName);
// What a preview says of the message: its text, or for one without text
// what it carries ("Photo", "Video", the file's name, "3 attachments",
// "Lineup").
QString chatPreviewText(const Message& message);

// One message on the card: the sender's square, name and up to two lines of text.
class TeamChatPreviewRow : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT

 public:
  explicit TeamChatPreviewRow(Message message, QWidget* parent = nullptr);
  const Message& message() const { return m_message; }
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void themeChanged() override { updateGeometry(); }

 private:
  Message m_message;
};

// Team HQ's "TEAM CHAT" card: the team thread's two newest messages (live),
// "No messages yet." without any, a members-only explanation when the chat
// may not be read, and "Open chat"; the card and its button go to the
// team's chat tab.
class TeamChatCard : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT

 public:
  explicit TeamChatCard(QString teamId, QWidget* parent = nullptr);
  ~TeamChatCard() override;

  static QString membersOnlyText();
  // What shows: "loading", "error", "empty" or "messages".
  QString shownState() const { return m_shown; }
  std::vector<Message> shownMessages() const { return m_messages; }
  core::ui::PavButton* openButton() const { return m_open; }
  // Goes (replacing the location) to the team's chat tab; the whole card and
  // its button do this.
  void openChat();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  QString m_teamId;
  QString m_shown = QStringLiteral("loading");
  std::vector<Message> m_messages;
  platform::async::Subscription m_stream;
  bool m_started = false;
  QWidget* m_body = nullptr;
  core::ui::PavButton* m_open = nullptr;
};

}  // namespace qv::chat
