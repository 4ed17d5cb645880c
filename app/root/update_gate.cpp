/*
 * Keeps the routed page and a forced-update screen in one stack and shows the one the last update
 * result calls for. Rendering subscribes to the app's lifecycle once, then watches the update
 * check; a return to the front invalidates that check, and its new result renders the gate again.
 * The routed page stays in the stack while covered, so it is there again when the requirement
 * ends.
 */
#include "app/root/update_gate.h"

#include <QStackedLayout>
#include <QTimer>
#include <QUrl>

#include "app/update/background_updates.h"
#include "app/update/forced_update_screen.h"
#include "app/update/update_providers.h"
#include "platform/device/app_lifecycle.h"
#include "platform/device/url_launcher.h"

namespace qv::app {

UpdateGate::UpdateGate(QWidget* routed, QWidget* parent)
    : ConsumerWidget(parent), m_stack(new QStackedLayout(this)), m_routed(routed) {
  setObjectName(QStringLiteral("update_gate"));
  m_stack->setContentsMargins(0, 0, 0, 0);
  m_stack->addWidget(routed);
}

// The screen stays in the stack once made, so its existence alone doesn't mean it is showing.
ForcedUpdateScreen* UpdateGate::forcedUpdateScreen() const {
  return m_forced && m_stack->currentWidget() == m_forced ? m_forced.data() : nullptr;
}

void UpdateGate::followLifecycle() {
  QPointer<UpdateGate> self(this);
  m_lifecycle = read(appLifecycleProvider)->states().listen([self](const platform::device::LifecycleState& state) {
    if (state != platform::device::LifecycleState::resumed) return;
    // After the frame being drawn, as the window comes back.
    QTimer::singleShot(0, self, [self] {
      // The gate can be destroyed before the timer fires, hence the guard.
      if (self) self->container().invalidate(appUpdateCheckProvider);
    });
  });
}

void UpdateGate::render() {
  if (!m_lifecycle.active()) followLifecycle();
  const platform::state::AsyncValue<AppUpdateCheck> check = watch(appUpdateCheckProvider);
  if (!check.isLoading()) {
    if (const AppUpdateCheck* result = check.value()) m_inForce = *result;
  }
  if (m_inForce.urgency != UpdateUrgency::required) {
    m_stack->setCurrentWidget(m_routed);
    return;
  }
  if (!m_forced) {
    platform::device::UrlLauncher* launcher = read(urlLauncherProvider);
    m_forced = new ForcedUpdateScreen([launcher] { launcher->openUrl(QUrl(releaseDownloadUrl())); });
    m_stack->addWidget(m_forced);
  }
  m_stack->setCurrentWidget(m_forced);
}

}  // namespace qv::app
