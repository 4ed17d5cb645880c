#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/navigation/nav_pressable.h"
#include "core/ui/navigation/team_tab.h"

namespace qv::core::ui {

// One entry of the side rail: icon, label and the unread count.
class PavSideNavItem : public NavPressable {
  Q_OBJECT

 public:
  PavSideNavItem(TeamTab tab, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

  const TeamTab& tab() const { return m_tab; }
  // The count as shown; empty when there is none.
  QString countText() const;
  // Where the icon starts: the same whether selected or not.
  double contentLeft() const { return kLeftPadding; }

  static constexpr double kLeftPadding = 16;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TeamTab m_tab;
};

// The navigation rail of wide windows, 212 wide: the tabs, then a rule and
// the footer views.
class PavSideNav : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 212;

  PavSideNav(std::vector<TeamTab> tabs, std::optional<int> selectedIndex, std::function<void(int)> onSelect,
             std::vector<QWidget*> footer = {}, QWidget* parent = nullptr);
  const std::vector<PavSideNavItem*>& items() const { return m_items; }

 protected:
  // The rail stands on the theme's surface, as the top bar does.
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PavSideNavItem*> m_items;
};

}  // namespace qv::core::ui
