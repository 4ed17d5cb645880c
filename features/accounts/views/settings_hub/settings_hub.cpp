/*
 * Builds the settings list once and then fills it from the providers. The constructor creates the
 * rows, with a team group only when there is a team id; render() watches the user, theme, device
 * and team data and writes the current values into those rows. The profile header is the
 * exception, as showHeader() swaps in a new widget when its content changes. Taps go through
 * push(), which opens routes by name, and each show starts a sync of the signed-in email.
 */
#include "features/accounts/views/settings_hub/settings_hub.h"

#include <QVBoxLayout>

#include <QScrollArea>
#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/signed_in_email.h"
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

// The label doubles as the object name, which is how row() finds a row again. Icon and chevron are
// set here, replacing whatever the options held.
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
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_staff(staff),
      m_list(new QWidget()),
      m_appSettings(hubRow(QStringLiteral("App settings"), settingsSectionIcon(SettingsSection::appSettings),
                           {.action = [this] { push(QStringLiteral("app-settings")); }, .bottomRule = true})),
      m_notifications(
          hubRow(QStringLiteral("Notifications"), settingsSectionIcon(SettingsSection::notifications),
                 {.action = [this] { push(QStringLiteral("notification-settings")); }, .bottomRule = true})),
      m_blocked(hubRow(QStringLiteral("Blocked users"), settingsSectionIcon(SettingsSection::blockedUsers),
                       {.action = [this] { push(QStringLiteral("blocked-users")); }})) {
  setObjectName(QStringLiteral("settings_hub"));
  auto* list = new QVBoxLayout(m_list);
  list->setContentsMargins(0, 0, 0, 24);
  list->setSpacing(0);
  // showHeader() replaces whatever stands at index 0, so this placeholder has to stay the first
  // item of the list.
  list->addWidget(new QWidget());  // the profile header's place
  list->addWidget(new ui::PavSettingsGroup(QStringLiteral("You"), {m_appSettings, m_notifications, m_blocked}));
  // The team group and its rows are created only here, so code that touches them must check
  // m_teamId first, as render() does.
  if (m_teamId) {
    m_teamGroup = makeTeamGroup();
    list->addWidget(m_teamGroup);
  }
  list->addWidget(makeActions());
  list->addWidget(hubRow(QStringLiteral("About Quorvale"), QStringLiteral("info_outline"),
                         {.action = [this] { push(QStringLiteral("about")); }}));
  // The rows keep their heights from the top; a tall window leaves the
  // space below them.
  list->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Only the list is inside the scroll area, so the title bar stays in place while the rows
  // scroll.
  layout->addWidget(new TitledPage(QStringLiteral("Settings"), ui::makeVerticalScrollArea(m_list)));
}

// Requires a team id, because the switch-team action dereferences it when tapped.
ui::PavSettingsGroup* SettingsHub::makeTeamGroup() {
  m_teamProfile = hubRow(QStringLiteral("Team profile"), settingsSectionIcon(SettingsSection::teamProfile),
                         {.action = [this] { push(QStringLiteral("team-profile"), true); }, .bottomRule = true});
  m_teamSettings = hubRow(QStringLiteral("Team settings"), settingsSectionIcon(SettingsSection::teamSettings),
                          {.trailing = new ui::PavTag(QStringLiteral("MGR"), {.fontSize = 9.5}),
                           .action = [this] { push(QStringLiteral("team-settings"), true); },
                           .bottomRule = true});
  m_teamSettings->setVisible(m_staff);
  QWidget* switchTeam = hubRow(QStringLiteral("Switch team"), QStringLiteral("swap_horiz"),
                               {.action = [this] { teams::showSwitchTeamSheet(this, *m_teamId); }});
  return new ui::PavSettingsGroup(QStringLiteral("This team"), {m_teamProfile, m_teamSettings, switchTeam});
}

QWidget* SettingsHub::makeActions() {
  auto* actions = new QWidget();
  auto* actionsLayout = new QVBoxLayout(actions);
  actionsLayout->setContentsMargins(20, 16, 20, 0);
  actionsLayout->setSpacing(8);
  actionsLayout->addWidget(new SignOutButton());
  auto* deleteRow = new QHBoxLayout();
  deleteRow->setSpacing(12);
  deleteRow->addWidget(new DeleteAccountButton(), 1);
  // Starts empty and hidden; render() fills it in and shows it once a version is known.
  m_versionText = new ui::ThemedText(
      QString(), [](const AppTheme& t) { return core::monoTextStyle(t.pav, 11, {.color = t.pav.placeholder}); });
  m_versionText->setObjectName(QStringLiteral("hub_version"));
  m_versionText->hide();
  deleteRow->addWidget(m_versionText);
  actionsLayout->addLayout(deleteRow);
  return actions;
}

// An unchanged value costs no rebuild. Otherwise the flag is stored before the rebuild, as
// render() reads it to show or hide the team settings row.
void SettingsHub::setStaff(bool staff) {
  if (staff == m_staff) return;
  m_staff = staff;
  rebuildNow();
}

ui::PavListRow* SettingsHub::row(const QString& label) const {
  for (QWidget* child : m_list->findChildren<QWidget*>(label)) {
    auto* row = dynamic_cast<ui::PavListRow*>(child);
    // isVisibleTo() asks whether the row would show if the list did, so this also works before the
    // window is shown. A hidden row, such as the team settings for someone who is not staff, gives
    // null.
    if (row && row->isVisibleTo(m_list)) return row;
  }
  return nullptr;
}

// Does nothing outside a router. With withTeam the id fills the route's teamId parameter, so
// "team-profile" for team t1 opens that team's profile page.
void SettingsHub::push(const QString& route, bool withTeam) {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router) return;
  QMap<QString, QString> parameters;
  if (withTeam && m_teamId) parameters.insert(QStringLiteral("teamId"), *m_teamId);
  router->pushNamed(route, parameters);
}

// The header is replaced only when what it shows changes: it holds no flow.
void SettingsHub::showHeader(const QString& name, const QString& email, const QString& photo) {
  const QStringList shown{name, email, photo};
  // The first call always goes on, since m_header is still null and the placeholder has to be
  // replaced.
  if (m_header && shown == m_headerShown) return;
  m_headerShown = shown;
  std::function<void()> openProfile;
  // Without a team the function stays empty, and the header then has neither a chevron nor an
  // action.
  if (m_teamId) openProfile = [this] { push(QStringLiteral("team-profile"), true); };
  auto* header = new ProfileHeaderRow(name, email, photo, openProfile);
  QLayoutItem* place = m_list->layout()->itemAt(0);
  QWidget* old = place->widget();
  // replaceWidget() puts the header at the same index, so the next call finds it at 0 again. It
  // hands back the old layout item but leaves the old widget alive, which is why the widget is
  // discarded separately.
  delete m_list->layout()->replaceWidget(old, header);  // the old widget's item is ours to free
  core::ui::discardWidget(old);
  m_header = header;
}

void SettingsHub::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // Without a container host there are no providers to read from, so the sync is skipped.
  if (!platform::state::containerHostOf(this)) return;
  // Compares against the address the last render() stored in m_storedEmail; the work runs on its
  // own and the show does not wait for it.
  platform::async::spawn(syncSignedInEmail(read(authRepositoryProvider), read(userRepositoryProvider), m_storedEmail),
                         QStringLiteral("signed-in email"));
}

void SettingsHub::render() {
  const platform::state::AsyncValue<std::optional<FirestoreUser>> userValue = watch(currentUserStreamProvider);
  // Two levels can be empty: the stream may have no value yet, or its value may be no user. Both
  // become nullopt, and the hub then shows "Your profile", "4 on" and "None".
  const std::optional<FirestoreUser> user = userValue.value() ? *userValue.value() : std::nullopt;
  const ThemeMode mode = watch(themePreferencesProvider).themeMode;
  const core::DeviceInfo device = watch(core::deviceInfoProvider);

  m_storedEmail = user ? user->email : std::nullopt;
  showHeader(user && user->displayName ? *user->displayName : QStringLiteral("Your profile"),
             user && user->email ? *user->email : QString(), user && user->photoURL ? *user->photoURL : QString());
  m_appSettings->setValue(themeModeLabel(mode));
  m_notifications->setValue(notificationsValue(user));
  m_blocked->setValue(blockedValue(user));

  if (m_teamId) {
    const auto teamValue = watch(teams::teamProvider(*m_teamId));
    const auto rosterValue = watch(teams::currentRosterProvider(*m_teamId));
    // Until the roster has arrived an empty one stands in, which leaves the team profile row
    // without a value.
    const std::vector<teams::RosterEntry> roster =
        rosterValue.value() ? *rosterValue.value() : std::vector<teams::RosterEntry>();
    // The heading falls back to the text the group was built with until the team is loaded.
    m_teamGroup->heading()->setTitle(teamValue.value() ? teamValue.value()->name : QStringLiteral("This team"));
    m_teamProfile->setValue(teamProfileValue(roster, user ? user->uid : QString()));
    // Applied on each render, so a change made through setStaff() reaches the row here.
    m_teamSettings->setVisible(m_staff);
  }

  const std::optional<QString> version = hubVersionText(device.packageInfo);
  m_version = version.value_or(QString());
  m_versionText->setText(m_version);
  // Hidden when the package is unknown, so no empty text takes up room beside the delete button.
  m_versionText->setVisible(version.has_value());
}

}  // namespace qv::accounts
