#pragma once

#include <QWidget>
#include <functional>

#include "features/chat/models/message.h"

namespace qv::core::ui {
class ThemedText;
class PavIconButton;
}  // namespace qv::core::ui

namespace qv::chat {

// The bar above the composer while a reply target is set: a primary bar,
// "Replying to " and the sender in the accent colour over the text, muted,
// and a close button that cancels the reply.
class ReplyPreview : public QWidget {
  Q_OBJECT

 public:
  explicit ReplyPreview(std::function<void()> cancel, QWidget* parent = nullptr);

  void setTarget(const Message& target);
  void setInset(int inset);
  QString title() const;
  QString snippet() const;
  QWidget* closeButton() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::ThemedText* m_title;
  core::ui::ThemedText* m_text;
  core::ui::PavIconButton* m_close;
};

}  // namespace qv::chat
