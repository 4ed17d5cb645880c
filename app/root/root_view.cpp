#include "app/root/root_view.h"

#include <QVBoxLayout>

#include "app/root/environment_scope.h"
#include "app/root/root_listeners.h"
#include "app/root/update_gate.h"
#include "app/routes/page_transitions.h"
#include "app/routes/router_provider.h"
#include "core/errors/snackbar_messenger.h"
#include "core/theme/application_palette.h"
#include "core/theme/system_brightness.h"
#include "core/theme/theme_scope.h"
#include "core/ui/layout/page_background.h"
#include "features/accounts/state/theme_preferences_provider.h"
#include "platform/router/router_view.h"

namespace qv::app {

RootView::RootView(QWidget* parent)
    : ConsumerWidget(parent),
      m_themeScope(new core::ThemeScope(core::lightTheme(), this)),
      m_brightness(std::make_unique<core::SystemBrightness>()) {
  setObjectName(QStringLiteral("root_view"));
  // The ground under every page: a see-through page with nothing beneath
  // (opened by address rather than over its opener) shows the theme, not
  // the window's grey.
  core::ui::paintThemeBackground(*m_themeScope);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_themeScope);
  new QVBoxLayout(m_themeScope);
  m_themeScope->layout()->setContentsMargins(0, 0, 0, 0);
  connect(m_brightness.get(), &core::SystemBrightness::changed, this, [this] { rebuildNow(); });
}

RootView::~RootView() {
  // The pages go before the router they show.
  delete m_themeScope;
}

void RootView::render() {
  window()->setWindowTitle(EnvironmentScope::of(this).title);
  if (!core::SnackbarMessenger::of(this)) new core::SnackbarMessenger(window());
  if (!m_listeners) m_listeners = std::make_unique<RootListeners>(container(), this);

  const accounts::ThemeMode mode = watch(accounts::themePreferencesProvider).themeMode;
  const bool dark =
      mode == accounts::ThemeMode::dark || (mode == accounts::ThemeMode::system && m_brightness->prefersDark());
  const core::AppTheme& theme = dark ? core::darkTheme() : core::lightTheme();
  m_themeScope->setTheme(theme, m_routerView != nullptr);
  // Pop-ups, menus, scroll bars and file dialogs stand outside the scope.
  core::applyApplicationTheme(theme);

  std::shared_ptr<platform::router::Router> router = watch(routerProvider);
  if (router == m_router) return;
  delete m_gate;
  m_router = std::move(router);
  m_routerView = new platform::router::RouterView(*m_router);
  installPageTransitions(*m_routerView);
  m_gate = new UpdateGate(m_routerView, m_themeScope);
  m_themeScope->layout()->addWidget(m_gate);
  if (m_router->stack().empty()) m_router->start();
}

}  // namespace qv::app
