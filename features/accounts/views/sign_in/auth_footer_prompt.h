#pragma once

#include <QWidget>
#include <functional>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {
class PavTextButton;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

// The foot of a sign-in page: "New here?" and a link that runs the action,
// centred, under a rule line.
class AuthFooterPrompt : public core::ui::ThemeAware<QWidget> {
 public:
  AuthFooterPrompt(const QString& prompt, const QString& link, std::function<void()> action, QWidget* parent = nullptr);

  core::ui::ThemedText* prompt() const { return m_prompt; }
  core::ui::PavTextButton* link() const { return m_link; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  core::ui::ThemedText* m_prompt;
  core::ui::PavTextButton* m_link;
};

}  // namespace qv::accounts
