#pragma once

#include <memory>

class QObject;
class QWidget;

namespace qv::platform::state {
class Container;
}

namespace qv::app {

// What the root view keeps running for its whole life: the push-token
// refresh, the code-push and desktop update checks, messages received in
// front (a snackbar whose "View" opens the message's page) and opened
// notifications (their page).
class RootListeners {
 public:
  RootListeners(platform::state::Container& container, QWidget* rootView);
  ~RootListeners();

  RootListeners(const RootListeners&) = delete;
  RootListeners& operator=(const RootListeners&) = delete;

 private:
  struct Subscriptions;
  std::unique_ptr<Subscriptions> m_subscriptions;
};

// Once the first frame is drawn, routes the message whose notification
// launched the app, if any, as an opened notification. A failed lookup
// routes nothing; nothing is routed once `context` is gone.
void routeLaunchMessage(platform::state::Container& container, QObject* context);

}  // namespace qv::app
