#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace qv::platform::router {
class Router;
}
namespace qv::platform::state {
class Container;
}

namespace qv::chat {

// A thread's column of messages with photo, video and file attachments in
// each of their states, for looking at them: "chat-attachments", and
// "chat-attachment-sheet" with the "Add to chat" sheet open over it, each
// also with "-dark".
class ChatAttachmentsPreview : public QWidget {
 public:
  explicit ChatAttachmentsPreview(const QString& name, QWidget* parent = nullptr);
  ~ChatAttachmentsPreview() override;

  static bool knows(const QString& name);
  static QString names();

 private:
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
};

}  // namespace qv::chat
