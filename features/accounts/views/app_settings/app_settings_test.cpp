/*
 * Checks the width rule of the theme options and the two forms of the app settings. The fixture
 * registers one route for the narrow page and one for the embedded view, and each page test signs
 * in, goes to a path and inspects the widgets found there. The update state is replaced by a fixed
 * provider, so the footer text is predictable.
 */
#include <gtest/gtest.h>

#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/theme_preferences_provider.h"
#include "features/accounts/views/about/version_footer_bar.h"
#include "features/accounts/views/account_security/sign_in_methods_section.h"
#include "features/accounts/views/app_settings/account_section.h"
#include "features/accounts/views/app_settings/app_settings_view.h"
#include "features/accounts/views/app_settings/appearance_section.h"
#include "features/accounts/views/app_settings/theme_mode_option.h"
#include "features/accounts/views/settings_frame/settings_fixture.h"
#include "platform/device/preferences_store.h"
#include "platform/testing/qt_printers.h"

namespace qv::accounts {
namespace {

// Lives at namespace scope because the hooks keep only its address, which has to stay valid while
// the page uses it.
const auto updateOffered = platform::state::Provider<std::optional<UpdateState>>(
    "updateOffered", [](platform::state::Ref&) -> std::optional<UpdateState> { return UpdateState::updateAvailable; });

class AppSettingsTest : public testing::SettingsTest {
 protected:
  AppSettingsTest()
      : SettingsTest({{"app-settings", [](const auto&) { return std::unique_ptr<QWidget>(makeAppSettingsScreen({})); }},
                      {"settings", [](const auto&) {
                         // Only the embedded view gets the hook, since it is the form that builds
                         // the footer.
                         UpdateHooks hooks;
                         hooks.updateState = &updateOffered;
                         return std::make_unique<AppSettingsView>(true, hooks);
                       }}}) {}
  AppSettingsView* settings() const { return page<AppSettingsView>(); }
  platform::device::PreferencesStore* preferences() {
    return harness.container().read(core::sharedPreferencesProvider);
  }
};

TEST(ThemeOptionWidthTest, AThirdOfTheWidthLeftBetweenTheBounds) {
  // (300 - 24) / 3 is 92, raised to the lower bound of 96. At 500 the result is about 158.67,
  // inside the bounds, and at 1000 it is about 325.33, cut to 200.
  EXPECT_EQ(themeOptionWidth(300), 96);
  EXPECT_EQ(themeOptionWidth(500), (500.0 - 24) / 3);
  EXPECT_EQ(themeOptionWidth(1000), 200);
}

TEST_F(AppSettingsTest, TheNarrowPageShowsTheAppearanceOnlyAndDarkIsStored) {
  signInAs(QStringLiteral("ada"));
  go("/account/settings/app");
  ASSERT_NE(settings(), nullptr);
  EXPECT_EQ(settings()->account(), nullptr);
  EXPECT_EQ(page<VersionFooterBar>(), nullptr);
  const auto& options = settings()->appearance()->options();
  ASSERT_EQ(options.size(), 3u);
  // Index 0 is the system mode, which is expected to be selected before anything is tapped.
  EXPECT_TRUE(options[0]->isSelected());
  settings()->appearance()->resize(500, 300);
  // The layout uses whole pixels, so 158.67 becomes 158.
  EXPECT_EQ(options[1]->width(), int((500.0 - 24) / 3));

  tap(options[2]);
  EXPECT_EQ(harness.container().read(themePreferencesProvider).themeMode, ThemeMode::dark);
  // The choice has to reach the stored preferences as well as the provider; the Material 3 flag is
  // expected to be stored as false along with it.
  EXPECT_EQ(preferences()->getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));
  EXPECT_EQ(preferences()->getBool(QStringLiteral("use_material_3")), false);
  EXPECT_TRUE(options[2]->isSelected());
  EXPECT_FALSE(options[0]->isSelected());
}

TEST_F(AppSettingsTest, TheEmbeddedFormHasTheUserTheAccountActionsAndTheFooter) {
  signInAs(QStringLiteral("ada"));
  go("/account/settings");
  ASSERT_NE(settings()->eyebrow(), nullptr);
  EXPECT_EQ(settings()->eyebrow()->shownText(), "ADA · ADA@EXAMPLE.COM");
  ASSERT_NE(settings()->account(), nullptr);
  // isVisibleTo asks whether the row would show if the settings view were shown, so the check
  // doesn't depend on a visible window.
  EXPECT_TRUE(settings()->account()->signInMethods()->changePasswordButton()->isVisibleTo(settings()));
  ASSERT_NE(page<VersionFooterBar>(), nullptr);
  EXPECT_EQ(page<VersionFooterBar>()->text()->text(), "QUORVALE 1.4.0 (10400) · UPDATE AVAILABLE");
}

}  // namespace
}  // namespace qv::accounts
