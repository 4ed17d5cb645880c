#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "platform/async/task.h"

class QLineEdit;

namespace qv::chat {

// "React with an emoji": one centred field, focused at once, that closes
// the sheet with the first whole character typed into it (a blank one is
// ignored).
class EmojiPickerSheet : public QWidget {
  Q_OBJECT

 public:
  explicit EmojiPickerSheet(QWidget* parent = nullptr);
  QLineEdit* field() const { return m_field; }

 protected:
  bool event(QEvent* event) override;

 private:
  void applyTheme();
  QLineEdit* m_field;
};

// The emoji picked, or nothing when the sheet was closed another way.
platform::async::Task<std::optional<QString>> pickReactionEmoji(QWidget* context);

}  // namespace qv::chat
