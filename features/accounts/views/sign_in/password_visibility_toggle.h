#pragma once

#include <functional>

#include "core/ui/base/pressable.h"

class QVariantAnimation;

namespace qv::accounts {

// The eye inside a password field: the open eye while the text is hidden,
// the crossed-out eye while it shows, cross-fading over 200 ms. A press
// hands the opposite flag to onChange; the screen keeps the flag and sets it.
class PasswordVisibilityToggle : public core::ui::Pressable {
  Q_OBJECT

 public:
  static inline const QString kHiddenIcon = QStringLiteral("visibility");
  static inline const QString kShownIcon = QStringLiteral("visibility_off");

  PasswordVisibilityToggle(bool hidden, std::function<void(bool)> onChange, QWidget* parent = nullptr);

  bool hidden() const { return m_hidden; }
  void setHidden(bool hidden);
  // The icon the toggle ends on.
  QString icon() const { return m_hidden ? kHiddenIcon : kShownIcon; }

  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_hidden;
  double m_fade = 1;  // share of the current icon; the other shows at 1 - fade
  QVariantAnimation* m_animation;
};

}  // namespace qv::accounts
