#pragma once

#include <QString>
#include <optional>

#include "features/accounts/views/settings_hub/settings_screen_options.h"
#include "features/accounts/views/settings_hub/settings_section.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class SideMenu;
}

namespace qv::accounts {

class SettingsHub;

// Everything a user sets. From 840 wide a side menu of sections beside the
// chosen section's page (inside the team's tab bar when opened for a team);
// narrower, the hub's list of rows. The selection lives as long as the
// screen and falls back to the app settings while it is not offered.
class SettingsScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  SettingsScreen(std::optional<QString> teamId, SettingsScreenOptions options, QWidget* parent = nullptr);

  SettingsSection selected() const { return m_selected; }
  SettingsSection shown() const { return m_shown; }
  bool isWide() const { return m_wide; }
  core::ui::SideMenu* sideMenu() const { return m_menu; }  // null when narrow
  QWidget* sectionPage() const { return m_page; }          // null when narrow
  SettingsHub* hub() const { return m_hub; }               // null when wide

  void select(SettingsSection section);

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clear();
  void buildWide();
  void buildNarrow(bool staff);
  void replaceMenu(bool staff);
  QWidget* makeSectionPage(SettingsSection section);
  void openAbout();
  void goToTab(int branch);

  std::optional<QString> m_teamId;
  SettingsScreenOptions m_options;
  SettingsSection m_selected = SettingsSection::appSettings;
  SettingsSection m_shown = SettingsSection::appSettings;
  bool m_wide = false;
  bool m_built = false;
  QWidget* m_frame = nullptr;
  QWidget* m_row = nullptr;
  core::ui::SideMenu* m_menu = nullptr;
  QWidget* m_page = nullptr;
  SettingsHub* m_hub = nullptr;
};

}  // namespace qv::accounts
