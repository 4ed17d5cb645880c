#pragma once

#include <QString>
#include <functional>

#include "core/ui/base/pressable.h"

namespace qv::chat {

// One entry of a message's menu: the icon (filled, or its outline), 12
// pixels and the label, in the error colour when destructive; compact rows
// are smaller.
class MessageActionRow : public core::ui::Pressable {
  Q_OBJECT

 public:
  struct Icon {
    QString name;
    bool outlined = false;
  };
  MessageActionRow(Icon icon, QString label, std::function<void()> action, bool destructive, bool compact,
                   QWidget* parent = nullptr);

  const QString& label() const { return m_label; }
  const Icon& icon() const { return m_icon; }
  bool destructive() const { return m_destructive; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Icon m_icon;
  QString m_label;
  bool m_destructive;
  bool m_compact;
};

}  // namespace qv::chat
