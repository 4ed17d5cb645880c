// The notification settings over the in-memory backend: what a user document
// shows, what each control saves, the hub's header and the permission row.
#include "app/push/settings/notification_settings_view.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/push/push_permission_row.h"
#include "app/push/push_providers.h"
#include "app/push/settings/notification_preferences_controller.h"
#include "app/push/settings/notification_section.h"
#include "app/update/update_providers.h"
#include "core/services/push_permission.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/controls/pav_text_button.h"
#include "features/accounts/data/accounts_fixture.h"
#include "features/accounts/models/firestore_user.h"
#include "platform/device/testing/recording_url_launcher.h"
#include "platform/testing/qt_printers.h"

namespace qv::app {
namespace {

namespace docdb = platform::docdb;
using accounts::NotificationPreferences;

// The registration, with a way to hold it in its loading state.
class HeldRegistration final : public PushRegistrationController {
 public:
  // Keeps the registration loading until the given clock has moved on by the duration. The wait is
  // spawned, so the call returns at once and the test can look at the loading state. The clock is
  // held by reference and must outlive the wait.
  void holdFor(std::chrono::milliseconds duration, platform::async::Clock& clock) {
    std::function<platform::async::Task<>()> waiting = [duration, &clock] {
      return platform::async::delay(duration, clock);
    };
    platform::async::spawn(hold(this, std::move(waiting)), QStringLiteral("held registration"));
  }

 private:
  // Takes the action by value, so that it lives in the coroutine's own frame after holdFor() has
  // returned.
  static platform::async::Task<> hold(HeldRegistration* self, std::function<platform::async::Task<>()> run) {
    co_await runAction(*self, std::move(run));
  }
};

class NotificationSettingsTest : public accounts::testing::AccountsTest {
 protected:
  NotificationSettingsTest()
      : AccountsTest([this](auto&) {
          // The recording launcher keeps the addresses opened, so a test can check them without
          // leaving the program. The registration is replaced by one that can be held.
          return Overrides{
              urlLauncherProvider.overrideWithValue(static_cast<platform::device::UrlLauncher*>(&launcher)),
              pushRegistrationProvider.overrideWith(
                  [](platform::state::Ref&) -> std::shared_ptr<PushRegistrationController> {
                    // Handed out as the base controller, which is the type the provider declares.
                    // The test that holds it casts back to HeldRegistration, and that cast is
                    // right only because of this override.
                    return std::make_shared<HeldRegistration>();
                  })};
        }) {}

  // Signs in and stores the document before the view is made, so that the first thing shown comes
  // from the seeded data. The root widget owns the view; a test that calls this in a loop deletes
  // the view before the next round.
  NotificationSettingsView* show(bool inHub, docdb::Map userData = {}) {
    uid = signInWithPassword(QStringLiteral("ada"));
    seedUser(uid, std::move(userData));
    harness.settle();
    auto* view = new NotificationSettingsView(inHub, &harness.root());
    view->resize(1000, 900);
    harness.root().show();
    view->show();
    harness.settle();
    return view;
  }
  // Empty until preferences have been stored, so the tests look inside it only after a save.
  std::optional<NotificationPreferences> stored() {
    return core::fromData<accounts::FirestoreUser>(storedUser(uid).data()).notificationPreferences;
  }
  static QStringList selected(NotificationSection* section) {
    QStringList labels;
    for (core::ui::PavChoicePill* pill : section->pills()) {
      if (pill->isSelected()) labels << pill->label();
    }
    return labels;
  }
  // Gives null for an unknown label or while the switch is off. Look the pill up again after each
  // save: the view makes its sections anew when the user document changes, and an earlier pointer
  // belongs to the old ones.
  static core::ui::PavChoicePill* pill(NotificationSection* section, const QString& label) {
    for (core::ui::PavChoicePill* each : section->pills()) {
      if (each->label() == label) return each;
    }
    return nullptr;
  }

  platform::device::RecordingUrlLauncher launcher;
  QString uid;
};

// The seeded document has no preferences, so everything shown comes from a default
// NotificationPreferences. "Off" stands for a digest that is not set, and Dues has no caption and
// therefore no pills.
TEST_F(NotificationSettingsTest, WithoutStoredPreferencesEverythingIsOnWithNoDigestAndEveryReminder) {
  NotificationSettingsView* view = show(false);
  for (const char* eyebrow : {"Chat", "Schedule", "Polls", "Dues", "League"}) {
    ASSERT_NE(view->section(eyebrow), nullptr) << eyebrow;
    EXPECT_TRUE(view->section(eyebrow)->switchRow()->toggle()->value()) << eyebrow;
  }
  EXPECT_EQ(selected(view->section("Chat")), QStringList{"Off"});
  EXPECT_EQ(selected(view->section("Schedule")), (QStringList{"1 week", "1 day", "1 hour"}));
  EXPECT_EQ(selected(view->section("Polls")), (QStringList{"1 week", "1 day", "1 hour"}));
  EXPECT_TRUE(view->section("Dues")->pills().empty());
}

// Each tap is settled before the next, so that the next control starts from the preferences just
// saved.
TEST_F(NotificationSettingsTest, EachControlSavesAtOnceInTheOrderOfTheTaps) {
  NotificationSettingsView* view = show(false);
  pill(view->section("Polls"), "1 day")->activate();
  harness.settle();
  // The default list is one week, one day and one hour, or {10080, 1440, 60} in minutes; the tap
  // takes out 1440.
  EXPECT_EQ(stored()->pollReminderOffsetMinutes, (QList<int>{10080, 60}));
  pill(view->section("Polls"), "1 day")->activate();
  harness.settle();
  // The second tap puts 1440 at the end and not back in its old place, since the list keeps the
  // order of the taps.
  EXPECT_EQ(stored()->pollReminderOffsetMinutes, (QList<int>{10080, 60, 1440}));

  pill(view->section("Chat"), "30 min")->activate();
  harness.settle();
  EXPECT_EQ(stored()->chatDigestMinutes, 30);
  EXPECT_EQ(selected(view->section("Chat")), QStringList{"30 min"});

  view->section("Chat")->switchRow()->toggle()->activate();
  harness.settle();
  EXPECT_FALSE(stored()->chatEnabled);
  EXPECT_EQ(stored()->chatDigestMinutes, 30) << "the hidden choice keeps its value";
  EXPECT_TRUE(view->section("Chat")->pills().empty());

  // The switch has to be on again first, because there is no "Off" pill to tap while it is off.
  view->section("Chat")->switchRow()->toggle()->activate();
  harness.settle();
  pill(view->section("Chat"), "Off")->activate();
  harness.settle();
  // The raw map is read here because the decoded preferences would not show whether the key is
  // there with a null value. The size of 8 stands for five switches, the digest and two reminder
  // lists, all written on each save.
  const docdb::Map saved = storedUser(uid).data().at("notificationPreferences").toMap();
  EXPECT_TRUE(saved.at("chatDigestMinutes").isNull());
  EXPECT_EQ(saved.size(), 8u);
  EXPECT_EQ(stored()->chatDigestMinutes, std::nullopt);
}

TEST_F(NotificationSettingsTest, TheFocusStaysOnTheControlThroughItsOwnSave) {
  NotificationSettingsView* view = show(false);
  // A widget has the focus only while its window is the active one, so hasFocus() would stay false
  // without this.
  QApplication::setActiveWindow(&harness.root());
  pill(view->section("Polls"), "1 day")->setFocus();
  ASSERT_TRUE(pill(view->section("Polls"), "1 day")->hasFocus());
  pill(view->section("Polls"), "1 day")->activate();
  harness.settle();
  ASSERT_EQ(stored()->pollReminderOffsetMinutes, (QList<int>{10080, 60}));
  // The pill found here is a new widget with the same label; the one that was tapped went with the
  // old sections.
  EXPECT_TRUE(pill(view->section("Polls"), "1 day")->hasFocus()) << "the sections made again take the focus over";
}

// A digest of 45 minutes is neither unset nor one of the intervals offered, so not even "Off" is
// selected. An empty reminder list is a stored choice and must not be taken for a missing one,
// which would show all three reminders.
TEST_F(NotificationSettingsTest, ADigestThatMatchesNoPillSelectsNoneAndOnlyThePreferencesAreWritten) {
  NotificationSettingsView* view =
      show(false, {{"displayName", "Ada"},
                   {"notificationPreferences",
                    docdb::Map{{"chatDigestMinutes", 45}, {"pollReminderOffsetMinutes", docdb::Array{}}}}});
  EXPECT_TRUE(selected(view->section("Chat")).isEmpty());
  EXPECT_TRUE(selected(view->section("Polls")).isEmpty()) << "an empty list stays empty";
  view->section("League")->switchRow()->toggle()->activate();
  harness.settle();
  EXPECT_FALSE(stored()->orgAnnouncementsEnabled);
  // The League switch saves a copy of everything shown, so a digest that no pill can express still
  // survives the save.
  EXPECT_EQ(stored()->chatDigestMinutes, 45);
  EXPECT_EQ(storedUser(uid).data().at("displayName").toString(), "Ada");
}

// One team has its own wording, while none and several share the one with the number. The
// permission is the fake's initial status, which is shown as blocked since only granted counts as
// allowed.
TEST_F(NotificationSettingsTest, TheHubHeaderSaysWhetherPushIsAllowedAndHowManyTeamsItCovers) {
  struct Case {
    docdb::Array teamIds;
    const char* expected;
  };
  const Case cases[] = {{{"t1", "t2", "t3"}, "PUSH BLOCKED · THIS MAC · APPLIES TO ALL 3 TEAMS"},
                        {{"t1"}, "PUSH BLOCKED · THIS MAC · APPLIES TO YOUR TEAM"},
                        {{}, "PUSH BLOCKED · THIS MAC · APPLIES TO ALL 0 TEAMS"}};
  for (const Case& each : cases) {
    NotificationSettingsView* view = show(true, {{"teamIds", each.teamIds}});
    EXPECT_EQ(view->eyebrowText(), each.expected);
    EXPECT_EQ(view->permissionRow(), nullptr) << "the hub has no permission row";
    delete view;
  }
  push.fake.status = platform::messaging::AuthorizationStatus::authorized;
  // Setting the fake's status tells nobody, so the provider must be made to read it again.
  harness.container().invalidate(core::pushPermissionProvider);
  NotificationSettingsView* view = show(true, {{"teamIds", docdb::Array{"t1"}}});
  EXPECT_EQ(view->eyebrowText(), "PUSH ALLOWED · THIS MAC · APPLIES TO YOUR TEAM");
}

// Goes through the row's states in turn: not yet asked, asking, allowed and denied. Only the
// denied state sends the user to the system settings.
TEST_F(NotificationSettingsTest, ThePermissionRowAsksAndTurnsToAllowedOrSendsToTheSystemSettings) {
  NotificationSettingsView* view = show(false);
  PushPermissionRow* row = view->permissionRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->line(), "PUSH BLOCKED ON THIS MAC");
  EXPECT_EQ(row->button()->label(), "Turn on push notifications");

  auto held = std::static_pointer_cast<HeldRegistration>(harness.container().read(pushRegistrationProvider.notifier()));
  // Stands in for a system prompt that is still open. The permission itself does not change, so
  // the button gets its first label back once the five seconds have passed.
  held->holdFor(std::chrono::seconds(5), harness.clock());
  harness.settle();
  EXPECT_EQ(row->button()->label(), "Asking…");
  // Without an action the button cannot start a second request while the first is running.
  EXPECT_FALSE(row->button()->hasAction());
  harness.advance(std::chrono::seconds(5));
  harness.settle();
  EXPECT_EQ(row->button()->label(), "Turn on push notifications");

  push.fake.answerToRequest = platform::messaging::AuthorizationStatus::authorized;
  row->button()->activate();
  harness.settle();
  // The row is looked up again from here on, because the changed permission makes the view build
  // its content anew and the row held so far belongs to the old content.
  EXPECT_EQ(view->permissionRow()->line(), "PUSH ALLOWED ON THIS MAC");
  EXPECT_EQ(view->permissionRow()->button(), nullptr);

  push.fake.status = platform::messaging::AuthorizationStatus::denied;
  harness.container().invalidate(core::pushPermissionProvider);
  harness.settle();
  EXPECT_EQ(view->permissionRow()->line(), "PUSH BLOCKED ON THIS MAC");
  // A denied permission is not asked for again; the tap opens the settings address instead, which
  // the launcher has recorded by the time activate() returns.
  view->permissionRow()->button()->activate();
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened[0], QUrl("app-settings:"));
}

// The hub's two columns give each row less width than it asks for: every
// explanation still shows whole.
TEST_F(NotificationSettingsTest, EveryExplanationShowsWholeInTheHubsColumns) {
  // At 620 pixels the margins of 32 on each side and the gap of 40 leave (620 - 64 - 40) / 2 = 258
  // for a column, which makes the texts wrap. At 1000 it is 448.
  for (const int width : {620, 1000}) {
    NotificationSettingsView* view = show(true);
    view->resize(width, 900);
    harness.settle();
    for (const char* eyebrow : {"Chat", "Schedule", "Polls", "Dues", "League"}) {
      core::ui::PavSwitchRow* row = view->section(eyebrow)->switchRow();
      // heightForWidth() is asked for the width the row really got, so a lower height would mean
      // that wrapped lines are cut off.
      EXPECT_GE(row->height(), row->heightForWidth(row->width())) << eyebrow << " at " << width;
    }
    delete view;
  }
}

}  // namespace
}  // namespace qv::app
