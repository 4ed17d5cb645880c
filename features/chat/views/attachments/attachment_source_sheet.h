#pragma once

#include <QString>
#include <optional>

#include "core/ui/base/pressable.h"
#include "features/chat/models/attachment_choice.h"
#include "platform/async/task.h"

namespace qv::chat {

// One way in of the "Add to chat" sheet: a tile with its icon over its
// label; a tap closes the sheet with its choice.
class AttachmentSourceOption : public core::ui::Pressable {
  Q_OBJECT

 public:
  AttachmentSourceOption(QString icon, QString label, AttachmentChoice choice, QWidget* parent = nullptr);

  QString label() const { return m_label; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_icon;
  QString m_label;
};

// "Add to chat": take a photo or record a video, or choose from the library
// or any file, in two rows of two.
class AttachmentSourceSheet : public QWidget {
  Q_OBJECT

 public:
  explicit AttachmentSourceSheet(QWidget* parent = nullptr);
};

// Shows the sheet over the context; the choice, or nothing when dismissed.
platform::async::Task<std::optional<AttachmentChoice>> showAttachmentSourceSheet(QWidget* context);

}  // namespace qv::chat
