#pragma once

#include <QWidget>
#include <functional>

#include "core/ui/layout/theme_aware.h"

namespace qv::core::ui {

class InitialsAvatar;
class Pressable;

struct PavTopBarOptions {
  QString contextLabel;  // each part none when empty
  QString teamName;
  QString userName;
  QString photoUrl;
  std::function<void()> onSwitch;
  std::function<void()> onLogo;
  std::function<void()> onBack;  // a back arrow before the logo when given
};

// The bar across the top of wide windows: the logo, the context label, and
// the team and user switcher.
class PavTopBar : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  static constexpr int kHeight = 56;

  explicit PavTopBar(PavTopBarOptions options, QWidget* parent = nullptr);

  Pressable* logoButton() const { return m_logo; }
  Pressable* backButton() const { return m_back; }     // null without a way back
  Pressable* switcher() const { return m_switcher; }   // null without a user name
  InitialsAvatar* avatar() const { return m_avatar; }  // null without a user name
  bool showsTeamName() const { return m_showsTeam; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Pressable* m_logo = nullptr;
  Pressable* m_back = nullptr;
  Pressable* m_switcher = nullptr;
  InitialsAvatar* m_avatar = nullptr;
  bool m_showsTeam = false;
};

}  // namespace qv::core::ui
