#pragma once

#include <QWidget>
#include <functional>

#include "core/ui/layout/theme_aware.h"

namespace qv::chat {

// "Viewing an earlier message" over the messages around an older one: a
// bar in the surface colour with a rule along its bottom, a history icon,
// the text and "Back to latest".
class EarlierMessageBanner : public core::ui::ThemeAware<QWidget> {
  Q_OBJECT

 public:
  explicit EarlierMessageBanner(std::function<void()> back, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::chat
