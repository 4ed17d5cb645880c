#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/navigation/nav_pressable.h"
#include "core/ui/navigation/team_tab.h"

namespace qv::core::ui {

// One tab of the bottom bar: icon with an unread dot, label, a line on top
// when selected; announced as "<label>, unread" when it has news.
class PavTabBarItem : public NavPressable {
  Q_OBJECT

 public:
  PavTabBarItem(TeamTab tab, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

  const TeamTab& tab() const { return m_tab; }
  bool showsDot() const { return m_tab.isUnread(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TeamTab m_tab;
};

// The bottom navigation of narrow windows: equal-width tabs on
// surface-container-low, 60 high.
class PavTabBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 60;

  PavTabBar(std::vector<TeamTab> tabs, int selectedIndex, std::function<void(int)> onSelect, QWidget* parent = nullptr);
  const std::vector<PavTabBarItem*>& items() const { return m_items; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PavTabBarItem*> m_items;
};

}  // namespace qv::core::ui
