#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace qv::core::ui {
class PavHoverRow;
class PavTag;
class ThemedIcon;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// The top bar of a team page on narrow layouts: the title (with a "Manager"
// tag for managers) and the page's actions. On a route with a team id the
// title is the team switcher: a tap opens the switch-team sheet for that
// team, so that another team opens at the same tab ("roster" for a route
// without a name).
class TeamTitleBar : public QWidget {
  Q_OBJECT

 public:
  // Takes the actions, right-aligned in their order.
  TeamTitleBar(const QString& title, bool manager, std::vector<QWidget*> actions = {}, QWidget* parent = nullptr);

  core::ui::PavHoverRow* titleButton() const { return m_titleButton; }
  core::ui::ThemedText* title() const { return m_title; }
  core::ui::PavTag* managerTag() const { return m_tag; }  // null for others
  // Whether the title shows the switcher's mark (the route has a team id).
  bool isSwitcher() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The current route's team id and name, read when the bar is shown.
  void readRoute();
  void openSwitcher();

  core::ui::PavHoverRow* m_titleButton;
  core::ui::ThemedText* m_title;
  core::ui::PavTag* m_tag = nullptr;
  core::ui::ThemedIcon* m_unfold;
  QString m_teamId;
  QString m_routeName;
};

}  // namespace qv::teams
