#pragma once

#include <QPointer>

#include "app/update/app_update_info.h"
#include "platform/async/subscription.h"
#include "platform/state/consumer_widget.h"

class QStackedLayout;

namespace qv::app {

class ForcedUpdateScreen;

// Holds whatever the router shows (the splash and sign-in pages included),
// so that a required update can stand in for any page. The check runs when
// the gate first shows and again each time the app returns to the front;
// while a check runs, and after one fails, the last result stays in force
// (no update before any result).
class UpdateGate : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit UpdateGate(QWidget* routed, QWidget* parent = nullptr);

  const AppUpdateCheck& checkInForce() const { return m_inForce; }
  // The forced-update screen while it stands in, else nullptr.
  ForcedUpdateScreen* forcedUpdateScreen() const;

 protected:
  void render() override;

 private:
  void followLifecycle();

  QStackedLayout* m_stack;
  QWidget* m_routed;
  QPointer<ForcedUpdateScreen> m_forced;
  AppUpdateCheck m_inForce;
  platform::async::Subscription m_lifecycle;
};

}  // namespace qv::app
