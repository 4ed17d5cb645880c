/*
 * Connects push messages, update checks and browser notification clicks to the app's root view and
 * router. Constructing RootListeners starts the provider subscriptions, and the Subscriptions
 * object holds them for as long as it lives. A foreground message shows a snackbar, while a tapped
 * one goes straight to routing. The message that launched the app takes its own path:
 * routeLaunchMessage waits for the event loop, then spawns routeInitialMessage.
 */
#include "app/root/root_listeners.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/push/push_providers.h"
#include "app/push/push_routing.h"
#include "app/redirect/redirect_rules.h"
#include "app/routes/router_provider.h"
#include "app/update/background_updates.h"
#include "core/errors/snackbar_messenger.h"
#include "core/services/service_providers.h"
#include "platform/messaging/messaging_client.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

namespace qv::app {
namespace {

namespace messaging = platform::messaging;
namespace state = platform::state;

// The router is taken by value so that the coroutine frame keeps it alive across the await; the
// client is a bare pointer and must outlive the task.
platform::async::Task<> routeInitialMessage(messaging::MessagingClient* client,
                                            std::shared_ptr<platform::router::Router> router) {
  std::optional<messaging::PushMessage> launch;
  try {
    launch = co_await client->getInitialMessage();
  } catch (const std::exception&) {
    // A failed lookup counts as no launch message.
    co_return;
  }
  if (launch) routeNotificationTap(router.get(), *launch);
}

}  // namespace

struct RootListeners::Subscriptions {
  state::Container* container = nullptr;
  // Turns null if the view is destroyed first, instead of dangling.
  QPointer<QWidget> rootView;
  state::ProviderSubscription<state::AsyncValue<state::Empty>> tokenRefresh;
  state::ProviderSubscription<state::AsyncValue<state::Empty>> patchChecks;
  state::ProviderSubscription<state::AsyncValue<bool>> desktopCheck;
  state::ProviderSubscription<state::AsyncValue<messaging::PushMessage>> inFront;
  state::ProviderSubscription<state::AsyncValue<messaging::PushMessage>> opened;
  state::ProviderSubscription<state::AsyncValue<QString>> webClicks;

  void showInFront(const messaging::PushMessage& message) const {
    const QString text = foregroundMessageText(message);
    core::SnackbarMessenger* messenger = core::SnackbarMessenger::of(rootView);
    if (text.isEmpty() || !messenger) return;
    state::Container* routes = container;
    core::SnackbarMessage shown{text, core::SnackBarType::info};
    shown.actionLabel = QStringLiteral("View");
    // The router is read when "View" is pressed, and the message is copied because the callback
    // outlives this call. The container must still exist then.
    shown.onAction = [routes, message] { routeNotificationTap(routes->read(routerProvider).get(), message); };
    messenger->show(shown);
  }

  // A browser host's notification click; a location outside the app's own
  // pages is ignored.
  void goToClicked(const QString& location) const {
    if (const std::optional<QString> inApp = safeReturnTarget(location)) container->read(routerProvider)->go(*inApp);
  }
};

RootListeners::RootListeners(state::Container& container, QWidget* rootView)
    : m_subscriptions(std::make_unique<Subscriptions>()) {
  Subscriptions* self = m_subscriptions.get();
  // The callbacks below read these fields through `self`, so they are set before the first listen.
  self->container = &container;
  self->rootView = rootView;
  // Listened only to keep them running; their values are not used.
  auto ignore = [](const auto*, const auto&) {};
  self->tokenRefresh = container.listen(fcmTokenRefreshProvider, ignore);
  self->patchChecks = container.listen(patchCheckProvider, ignore);
  self->desktopCheck = container.listen(updaterCheckProvider, ignore);

  self->inFront = container.listen(fcmForegroundMessageProvider, [self](const auto*, const auto& next) {
    // A message is acted on only once it has settled; a value seen while loading is skipped.
    if (const messaging::PushMessage* message = next.value(); message && !next.isLoading()) self->showInFront(*message);
  });
  self->opened = container.listen(fcmNotificationTapProvider, [self](const auto*, const auto& next) {
    if (const messaging::PushMessage* message = next.value(); message && !next.isLoading())
      routeNotificationTap(self->container->read(routerProvider).get(), *message);
  });
  self->webClicks = container.listen(serviceWorkerNotificationClickProvider, [self](const auto*, const auto& next) {
    if (const QString* location = next.value(); location && !next.isLoading()) self->goToClicked(*location);
  });
}

// Defined here, where Subscriptions is complete, because unique_ptr needs the full type to delete
// it.
RootListeners::~RootListeners() = default;

void routeLaunchMessage(state::Container& container, QObject* context) {
  messaging::MessagingClient* client = container.read(core::firebaseMessagingProvider);
  std::shared_ptr<platform::router::Router> router = container.read(routerProvider);
  // A zero timer fires once control is back in the event loop, so routing starts after the
  // caller's current work; if `context` is destroyed first, it does not run.
  QTimer::singleShot(0, context, [client, router] {
    platform::async::spawn(routeInitialMessage(client, router), QStringLiteral("launch message"));
  });
}

}  // namespace qv::app
