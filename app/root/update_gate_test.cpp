// The update gate over scripted checks, as the app returns to the front.
#include "app/root/update_gate.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/update/background_updates.h"
#include "app/update/forced_update_screen.h"
#include "app/update/update_providers.h"
#include "core/ui/controls/pav_button.h"
#include "platform/device/testing/recording_app_lifecycle.h"
#include "platform/device/testing/recording_url_launcher.h"
#include "platform/state/container.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/support/event_loop.h"

namespace qv::app {
namespace {

const AppUpdateCheck kRequired{UpdateUrgency::required, QStringLiteral("2.0.0")};
const AppUpdateCheck kOptional{UpdateUrgency::optional, QStringLiteral("2.0.0")};

class UpdateGateTest : public ::testing::Test {
 protected:
  // Each check takes the next outcome: a result, or none for a failure.
  void startGate(std::deque<std::optional<AppUpdateCheck>> outcomes) {
    // Stored before the gate is shown, because the first check runs on showing and already takes
    // the front outcome.
    m_outcomes = std::move(outcomes);
    container = std::make_unique<platform::state::Container>(std::vector<platform::state::Override>{
        appUpdateCheckProvider.overrideWith([this](platform::state::Ref&) { return nextCheck(this); }),
        appLifecycleProvider.overrideWithValue(static_cast<platform::device::AppLifecycle*>(&lifecycle)),
        urlLauncherProvider.overrideWithValue(static_cast<platform::device::UrlLauncher*>(&launcher)),
    });
    host = std::make_unique<QWidget>();
    // The gate finds its container through its host, so the host gets it before the gate renders.
    platform::state::provideContainer(host.get(), *container);
    routed = new QWidget;
    gate = new UpdateGate(routed, host.get());
    host->resize(900, 700);
    host->show();
    platform::testing::settle();
  }
  void returnToFront() {
    lifecycle.emitState(platform::device::LifecycleState::resumed);
    platform::testing::settle();
  }
  // Both halves are needed: no forced screen in front, and the routed page really visible inside
  // the shown host.
  bool routedShown() const { return gate->forcedUpdateScreen() == nullptr && routed->isVisible(); }

  int checks = 0;
  platform::device::RecordingAppLifecycle lifecycle;
  platform::device::RecordingUrlLauncher launcher;
  // Declared before the host, so the host and its gate are destroyed while the container is still
  // alive.
  std::unique_ptr<platform::state::Container> container;
  std::unique_ptr<QWidget> host;
  QWidget* routed = nullptr;
  UpdateGate* gate = nullptr;

 private:
  // A static coroutine that takes the fixture as a parameter, which its frame keeps; a capturing
  // lambda coroutine would depend on the lambda staying alive. Each run removes one outcome, so a
  // test must script at least as many outcomes as checks, as front() on an empty deque is
  // undefined.
  static platform::async::Task<AppUpdateCheck> nextCheck(UpdateGateTest* test) {
    ++test->checks;
    std::optional<AppUpdateCheck> outcome = test->m_outcomes.front();
    test->m_outcomes.pop_front();
    if (!outcome) throw std::runtime_error("fetch failed");
    co_return AppUpdateCheck(*outcome);
  }
  std::deque<std::optional<AppUpdateCheck>> m_outcomes;
};

TEST_F(UpdateGateTest, ARequiredUpdateStandsInUntilALaterCheckSaysOtherwiseAndAFailedCheckChangesNothing) {
  // Three outcomes for three checks: required on first show, a failure on the first return,
  // optional on the second.
  startGate({kRequired, std::nullopt, kOptional});
  EXPECT_EQ(checks, 1);
  ForcedUpdateScreen* screen = gate->forcedUpdateScreen();
  ASSERT_NE(screen, nullptr);
  screen->updateButton()->activate();
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened[0], QUrl("https://quorvale.app/downloads/Quorvale.dmg"));

  returnToFront();
  EXPECT_EQ(checks, 2);
  EXPECT_NE(gate->forcedUpdateScreen(), nullptr) << "a failed re-check keeps the required result";

  // Only a resumed state asks for a new check, so this one must leave the count at 2 and the
  // optional outcome unused.
  lifecycle.emitState(platform::device::LifecycleState::inactive);
  platform::testing::settle();
  EXPECT_EQ(checks, 2);
  returnToFront();
  EXPECT_EQ(checks, 3);
  EXPECT_TRUE(routedShown()) << "an optional update changes nothing here";
  EXPECT_EQ(gate->checkInForce(), kOptional);
}

TEST_F(UpdateGateTest, BeforeAnyResultTheAppRunsAsIfNoUpdateExisted) {
  startGate({std::nullopt, kRequired});
  EXPECT_TRUE(routedShown());
  // The failed check left no result, so the default-constructed value is still in force.
  EXPECT_EQ(gate->checkInForce(), AppUpdateCheck());
  returnToFront();
  EXPECT_NE(gate->forcedUpdateScreen(), nullptr);
}

}  // namespace
}  // namespace qv::app
