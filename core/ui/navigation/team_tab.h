#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qv::core::ui {

// One place of the team shell's navigation.
struct TeamTab {
  QString icon;  // unselected
  QString selectedIcon;
  QString label;
  std::optional<int> badge;

  bool isUnread() const { return badge && *badge > 0; }
  int count() const { return badge.value_or(0); }
};

struct SideMenuItem {
  QString icon;
  QString label;
  std::function<void()> onTap;
  bool selected = false;
  std::optional<int> count;
  QString tag;  // none when empty
};

struct SideMenuGroup {
  QString title;
  std::vector<SideMenuItem> items;
};

}  // namespace qv::core::ui
