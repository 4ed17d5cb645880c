/*
 * Builds one widget that stacks samples of the navigation views from top to bottom: two top bars,
 * a row with the side rail, the side menu and two logos, then the setup prompt and the tab bar.
 * The samples are fixed data with empty callbacks, so a click changes nothing outside the view
 * itself. The layouts hand the views to the section as their parent, which then owns them.
 */
#include "core/ui/navigation/chrome_gallery.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/controls/pav_text_button.h"
#include "core/ui/navigation/league_setup_prompt.h"
#include "core/ui/navigation/pav_logo.h"
#include "core/ui/navigation/pav_side_nav.h"
#include "core/ui/navigation/pav_tab_bar.h"
#include "core/ui/navigation/pav_top_bar.h"
#include "core/ui/navigation/side_menu.h"

namespace qv::core::ui {
namespace {

// Each entry gives the plain icon, the icon for the selected state, the label and an optional
// unread count. Schedule and Chat carry counts, so the rail shows numbers and the tab bar shows
// dots for the same data.
std::vector<TeamTab> galleryTabs() {
  return {{"home", "home", "Home", std::nullopt},
          {"event", "event", "Schedule", 2},
          {"chat_bubble_outline", "chat_bubble", "Chat", 1},
          {"poll", "poll", "Polls", std::nullopt},
          {"payments", "payments", "Dues", std::nullopt},
          {"group", "group", "Roster", std::nullopt}};
}

}  // namespace

QWidget* createNavigationGallerySection(QWidget* parent) {
  auto* section = new QWidget(parent);
  auto* column = new QVBoxLayout(section);
  column->setSpacing(16);
  column->addWidget(
      new PavTopBar({.contextLabel = "Spring season", .teamName = "Riverside Rovers", .userName = "Ada Lovelace"}));
  // With no user name the bar leaves out the whole switcher, which makes this the bare variant.
  column->addWidget(new PavTopBar({.contextLabel = "League"}));
  auto* row = new QHBoxLayout;
  row->addWidget(new PavSideNav(
      galleryTabs(), 0, {},
      {new PavTextButton("Switch team", {}, {.icon = "swap_horiz", .alignment = PavContentAlignment::start}),
       new PavTextButton("Settings", {}, {.icon = "settings", .alignment = PavContentAlignment::start})}));
  row->addWidget(
      new SideMenu("Settings",
                   {{"Account",
                     {{.icon = "person", .label = "Profile", .selected = true},
                      {.icon = "notifications", .label = "Notifications", .count = 3},
                      {.icon = "lock", .label = "Security", .tag = "New"}}},
                    {"App", {{.icon = "palette", .label = "Appearance"}, {.icon = "info", .label = "About"}}}},
                   SideMenuItem{.icon = "logout", .label = "Sign out"}));
  auto* logos = new QVBoxLayout;
  logos->addWidget(new PavLogo(22, 16));
  logos->addWidget(new PavLogo(48, 28));
  logos->addStretch();
  row->addLayout(logos);
  // The stretch takes the spare width, so the samples stay together at the left.
  row->addStretch();
  column->addLayout(row);
  column->addWidget(new LeagueSetupPrompt([] {}));
  auto* bar = new PavTabBar(galleryTabs(), 0, {});
  // At the full 600 pixels the six equal tabs get 100 each.
  bar->setMaximumWidth(600);
  column->addWidget(bar);
  return section;
}

}  // namespace qv::core::ui
