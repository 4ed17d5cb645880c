#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/navigation/nav_pressable.h"
#include "core/ui/navigation/team_tab.h"

namespace qv::core::ui {

class PavTag;

// One entry of a side menu: icon, label, then the count, or else the tag.
class SideMenuEntry : public NavPressable {
  Q_OBJECT

 public:
  explicit SideMenuEntry(SideMenuItem item, QWidget* parent = nullptr);

  const SideMenuItem& item() const { return m_item; }
  PavTag* tag() const { return m_tag; }  // null when the count is shown or there is no tag
  QString countText() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  SideMenuItem m_item;
  PavTag* m_tag = nullptr;
};

// The menu of the settings and league areas, 216 wide: a title, the groups
// of entries, an optional footer entry below a rule.
class SideMenu : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 216;

  SideMenu(QString title, std::vector<SideMenuGroup> groups, std::optional<SideMenuItem> footer = std::nullopt,
           QWidget* parent = nullptr);
  const std::vector<SideMenuEntry*>& entries() const { return m_entries; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<SideMenuEntry*> m_entries;
};

}  // namespace qv::core::ui
