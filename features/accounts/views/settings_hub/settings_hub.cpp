#include "features/accounts/views/settings_hub/settings_hub.h"

#include <QVBoxLayout>

#include <QScrollArea>
#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/theme_preferences_provider.h"
#include "features/accounts/views/account_security/delete_account_button.h"
#include "features/accounts/views/app_settings/theme_mode_option.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "features/accounts/views/settings_hub/hub_values.h"
#include "features/accounts/views/settings_hub/profile_header_row.h"
#include "features/accounts/views/settings_hub/settings_section.h"
#include "features/accounts/views/sign_out_button.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/shell/switch_team_sheet.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::accounts {

namespace ui = core::ui;
using core::AppTheme;

namespace {

ui::PavListRow* hubRow(const QString& label, const QString& icon, ui::PavListRow::Options options) {
  options.icon = icon;
  options.chevron = true;
  auto* row = new ui::PavListRow(label, std::move(options));
  row->setObjectName(label);
  row->setMinimumHeight(ui::PavListRow::kMinHeight);
  return row;
}

}  // namespace

SettingsHub::SettingsHub(std::optional<QString> teamId, bool staff, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_staff(staff), m_list(new QWidget()) {
  setObjectName(QStringLiteral("settings_hub"));
  new QVBoxLayout(m_list);
  m_list->layout()->setContentsMargins(0, 0, 0, 24);
  m_list->layout()->setSpacing(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new TitledPage(QStringLiteral("Settings"), ui::makeVerticalScrollArea(m_list)));
}

void SettingsHub::setStaff(bool staff) {
  if (staff == m_staff) return;
  m_staff = staff;
  rebuildNow();
}

ui::PavListRow* SettingsHub::row(const QString& label) const {
  for (QWidget* child : m_list->findChildren<QWidget*>(label)) {
    if (auto* row = dynamic_cast<ui::PavListRow*>(child)) return row;
  }
  return nullptr;
}

void SettingsHub::push(const QString& route, bool withTeam) {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router) return;
  QMap<QString, QString> parameters;
  if (withTeam && m_teamId) parameters.insert(QStringLiteral("teamId"), *m_teamId);
  router->pushNamed(route, parameters);
}

void SettingsHub::render() {
  const platform::state::AsyncValue<std::optional<FirestoreUser>> userValue = watch(currentUserStreamProvider);
  const std::optional<FirestoreUser> user = userValue.value() ? *userValue.value() : std::nullopt;
  const ThemeMode mode = watch(themePreferencesProvider).themeMode;
  const core::DeviceInfo device = watch(core::deviceInfoProvider);
  std::optional<teams::Team> team;
  std::vector<teams::RosterEntry> roster;
  if (m_teamId) {
    const auto teamValue = watch(teams::teamProvider(*m_teamId));
    if (teamValue.value()) team = *teamValue.value();
    const auto rosterValue = watch(teams::currentRosterProvider(*m_teamId));
    if (rosterValue.value()) roster = *rosterValue.value();
  }

  auto* layout = static_cast<QVBoxLayout*>(m_list->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }

  const QString name = user && user->displayName ? *user->displayName : QStringLiteral("Your profile");
  std::function<void()> openProfile;
  if (m_teamId) openProfile = [this] { push(QStringLiteral("team-profile"), true); };
  m_header = new ProfileHeaderRow(name, user && user->email ? *user->email : QString(),
                                  user && user->photoURL ? *user->photoURL : QString(), openProfile);
  layout->addWidget(m_header);

  auto* you = new ui::PavSettingsGroup(
      QStringLiteral("You"),
      {hubRow(QStringLiteral("App settings"), settingsSectionIcon(SettingsSection::appSettings),
              {.value = themeModeLabel(mode),
               .action = [this] { push(QStringLiteral("app-settings")); },
               .bottomRule = true}),
       hubRow(QStringLiteral("Notifications"), settingsSectionIcon(SettingsSection::notifications),
              {.value = notificationsValue(user),
               .action = [this] { push(QStringLiteral("notification-settings")); },
               .bottomRule = true}),
       hubRow(QStringLiteral("Blocked users"), settingsSectionIcon(SettingsSection::blockedUsers),
              {.value = blockedValue(user), .action = [this] { push(QStringLiteral("blocked-users")); }})});
  layout->addWidget(you);

  if (m_teamId) {
    std::vector<QWidget*> rows{hubRow(QStringLiteral("Team profile"), settingsSectionIcon(SettingsSection::teamProfile),
                                      {.value = teamProfileValue(roster, user ? user->uid : QString()),
                                       .action = [this] { push(QStringLiteral("team-profile"), true); },
                                       .bottomRule = true})};
    if (m_staff) {
      rows.push_back(hubRow(QStringLiteral("Team settings"), settingsSectionIcon(SettingsSection::teamSettings),
                            {.trailing = new ui::PavTag(QStringLiteral("MGR"), {.fontSize = 9.5}),
                             .action = [this] { push(QStringLiteral("team-settings"), true); },
                             .bottomRule = true}));
    }
    rows.push_back(hubRow(QStringLiteral("Switch team"), QStringLiteral("swap_horiz"),
                          {.action = [this] { teams::showSwitchTeamSheet(this, *m_teamId); }}));
    auto* group = new ui::PavSettingsGroup(team ? team->name : QStringLiteral("This team"), std::move(rows));
    layout->addWidget(group);
  }

  auto* actions = new QWidget();
  auto* actionsLayout = new QVBoxLayout(actions);
  actionsLayout->setContentsMargins(20, 16, 20, 0);
  actionsLayout->setSpacing(8);
  actionsLayout->addWidget(new SignOutButton());
  auto* deleteRow = new QHBoxLayout();
  deleteRow->setSpacing(12);
  deleteRow->addWidget(new DeleteAccountButton(), 1);
  const std::optional<QString> version = hubVersionText(device.packageInfo);
  m_version = version.value_or(QString());
  if (version) {
    auto* text = new ui::ThemedText(
        *version, [](const AppTheme& t) { return core::monoTextStyle(t.pav, 11, {.color = t.pav.placeholder}); });
    text->setObjectName(QStringLiteral("hub_version"));
    deleteRow->addWidget(text);
  }
  actionsLayout->addLayout(deleteRow);
  layout->addWidget(actions);

  layout->addWidget(hubRow(QStringLiteral("About Quorvale"), QStringLiteral("info_outline"),
                           {.action = [this] { push(QStringLiteral("about")); }}));
  // The rows keep their heights from the top; a tall window leaves the
  // space below them.
  layout->addStretch(1);
}

}  // namespace qv::accounts
