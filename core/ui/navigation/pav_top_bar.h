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
};

// The bar across the top of wide windows: the logo, the context label, and
// the team and user switcher.
class PavTopBar : public ThemeAware<QWidget> {
  Q_OBJECT

 public:
  static constexpr int kHeight = 56;

  explicit PavTopBar(PavTopBarOptions options, QWidget* parent = nullptr);

  Pressable* logoButton() const { return logo_; }
  Pressable* switcher() const { return switcher_; }        // null without a user name
  InitialsAvatar* avatar() const { return avatar_; }       // null without a user name
  bool showsTeamName() const { return showsTeam_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Pressable* logo_ = nullptr;
  Pressable* switcher_ = nullptr;
  InitialsAvatar* avatar_ = nullptr;
  bool showsTeam_ = false;
};

}  // namespace qv::core::ui
