/*
 * Builds the app settings in one of two forms, fixed at construction. The narrow form holds just
 * the appearance section. The embedded form adds the account section, the footer and a header
 * area, which the constructor leaves empty and render fills from the current user. The
 * "app-settings" route wraps the narrow form in a titled page.
 */
#include "features/accounts/views/app_settings/app_settings_view.h"

#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/settings/settings_page_views.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/views/about/version_footer_bar.h"
#include "features/accounts/views/app_settings/account_section.h"
#include "features/accounts/views/app_settings/appearance_section.h"
#include "features/accounts/views/settings_frame/titled_page.h"

namespace qv::accounts {

namespace ui = core::ui;

AppSettingsView::AppSettingsView(bool embedded, UpdateHooks hooks, QWidget* parent)
    : ConsumerWidget(parent), m_embedded(embedded), m_appearance(new AppearanceSection()) {
  setObjectName(QStringLiteral("app_settings_view"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // On this path m_account and m_header stay null and the update hooks go unused.
  if (!embedded) {
    layout->addWidget(new ui::SpacedColumn({m_appearance}, 20));
    return;
  }
  m_account = new AccountSection();
  m_header = new QWidget();
  new QVBoxLayout(m_header);
  m_header->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_header);
  layout->addWidget(new ui::SettingsColumns(m_appearance, m_account, new VersionFooterBar(std::move(hooks))), 1);
}

void AppSettingsView::render() {
  // Without this return the narrow form would reach the null m_header below.
  if (!m_embedded) return;
  const platform::state::AsyncValue<std::optional<FirestoreUser>> user = watch(currentUserStreamProvider);
  std::vector<ui::EyebrowSegment> segments;
  // Two checks are needed: the stream must have delivered a value, and that value must hold a
  // user.
  if (user.hasValue() && *user.value()) {
    const FirestoreUser& me = **user.value();
    if (me.displayName) segments.push_back({*me.displayName, std::nullopt});
    if (me.email) {
      if (!segments.empty()) segments.push_back({QStringLiteral(" · "), std::nullopt});
      segments.push_back({*me.email, std::nullopt});
    }
  }
  // The header is made again with the eyebrow of the current user.
  core::ui::clearLayout(m_header->layout());
  // Set on each pass after the old header is cleared, and to null when there is nothing to show,
  // so eyebrow() doesn't keep pointing at the previous one.
  m_eyebrow = segments.empty() ? nullptr : new ui::PavEyebrow(std::move(segments));
  m_header->layout()->addWidget(new ui::SettingsPageHeader(QStringLiteral("App settings"), m_eyebrow));
}

QWidget* makeAppSettingsScreen(UpdateHooks hooks) {
  auto* page = new TitledPage(QStringLiteral("App settings"), new AppSettingsView(false, std::move(hooks)));
  page->setObjectName(QStringLiteral("app_settings_screen"));
  return page;
}

}  // namespace qv::accounts
