/*
 * Pins down the about page's texts and behaviour. The plain tests call the label, diagnostics,
 * mail and footer functions directly and compare whole strings, so a changed separator or line
 * break fails them. The screen tests build the page from hooks made here, with a fixed update
 * state and a counter in place of a real check. They open the route, tap rows found in the current
 * content, then read the fixture's launcher, the clipboard and the snackbar.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "features/accounts/views/about/about_info.h"
#include "features/accounts/views/about/about_rows.h"
#include "features/accounts/views/about/about_screen.h"
#include "features/accounts/views/settings_frame/settings_fixture.h"
#include "platform/testing/qt_printers.h"

namespace qv::accounts {
namespace {

TEST(AboutInfoTest, AccountLabelsShortUidsWholeAndLongOnesByTheirEnds) {
  // Of 26 letters the first four and the last four are kept, upper-cased; eight characters stay
  // whole.
  EXPECT_EQ(accountLabel(QStringLiteral("abcdefghijklmnopqrstuvwxyz")), QStringLiteral("U_ABCD··WXYZ"));
  EXPECT_EQ(accountLabel(QStringLiteral("abcd1234")), QStringLiteral("U_ABCD1234"));
}

TEST(AboutInfoTest, TheDiagnosticsLeaveOutTheAccountWhenSignedOutAndAnEmptyBuildNumber) {
  platform::device::PackageInfo package;
  package.version = QStringLiteral("1.4.0");
  package.buildNumber = QString();
  platform::device::DeviceDescription device{QStringLiteral("macos"), QStringLiteral("14.2"), {}, {}};
  const AboutInfo signedOut = aboutInfo({.package = package, .device = device});
  EXPECT_EQ(*signedOut.versionLine, QStringLiteral("1.4.0"));
  // The empty build number takes its parentheses with it, the platform name is upper-cased, and no
  // uid means no Account line at all.
  EXPECT_EQ(*signedOut.diagnosticsText, QStringLiteral("Quorvale 1.4.0\nPlatform: MACOS 14.2\nRegion: us-central1"));

  package.buildNumber = QStringLiteral("10400");
  const AboutInfo signedIn = aboutInfo({.package = package, .device = device, .uid = QStringLiteral("abcd1234")});
  EXPECT_EQ(*signedIn.diagnosticsText,
            QStringLiteral("Quorvale 1.4.0 (10400)\nPlatform: MACOS 14.2\nAccount: U_ABCD1234\nRegion: us-central1"));

  // Without package info there is no version to report, so both texts are absent, not empty.
  const AboutInfo unknown = aboutInfo({});
  EXPECT_FALSE(unknown.versionLine);
  EXPECT_FALSE(unknown.diagnosticsText);
}

TEST(AboutInfoTest, MailValuesAreFullyPercentEncoded) {
  EXPECT_EQ(feedbackMail().toEncoded(), QByteArray("mailto:support@quorvale.app?subject=Quorvale%20feedback"));
  // The & and = inside the diagnostics must come out as %26 and %3D; a bare & would end the body
  // and start another query item.
  EXPECT_EQ(
      bugReportMail(QStringLiteral("Quorvale 1.4.0\nRegion: us&x=1")).toEncoded(),
      QByteArray("mailto:support@quorvale.app?subject=Quorvale%20bug%20report&body=What%20happened%3F%0A%0A%0A---%0A"
                 "Quorvale%201.4.0%0ARegion%3A%20us%26x%3D1"));
  // With no diagnostics the body key stays with nothing after it; the question and the --- line go
  // too.
  EXPECT_EQ(bugReportMail(std::nullopt).toEncoded(),
            QByteArray("mailto:support@quorvale.app?subject=Quorvale%20bug%20report&body="));
  EXPECT_EQ(supportMail().toEncoded(), QByteArray("mailto:support@quorvale.app"));
}

TEST(AboutInfoTest, TheFooterTextNamesTheUpdateStateOnlyWhenKnown) {
  EXPECT_EQ(versionFooterText(QStringLiteral("1.4.0 (10400)"), UpdateState::upToDate),
            "QUORVALE 1.4.0 (10400) · UP TO DATE");
  EXPECT_EQ(versionFooterText(QStringLiteral("1.4.0"), UpdateState::updateAvailable),
            "QUORVALE 1.4.0 · UPDATE AVAILABLE");
  EXPECT_EQ(versionFooterText(QStringLiteral("1.4.0"), UpdateState::checkFailed),
            "QUORVALE 1.4.0 · UPDATE CHECK FAILED");
  EXPECT_EQ(versionFooterText(std::nullopt, std::nullopt), "QUORVALE");
}

// UpdateHooks keeps only a pointer to its provider, so this one lives at namespace scope, where it
// outlasts the screens that use it.
const auto updateStateForTest = platform::state::Provider<std::optional<UpdateState>>(
    "updateStateForTest",
    [](platform::state::Ref&) -> std::optional<UpdateState> { return UpdateState::updateAvailable; });

class AboutScreenTest : public testing::SettingsTest {
 protected:
  // The builder captures this while the base is still being constructed, so it must not run before
  // the fixture is complete: updateChecks is initialised after the base.
  AboutScreenTest()
      : SettingsTest({{"about", [this](const auto&) {
                         UpdateHooks hooks;
                         hooks.updateState = &updateStateForTest;
                         hooks.releaseNotes = [](const QString&) {
                           return std::vector<ReleaseNote>{{ReleaseNoteTag::newFeature, QStringLiteral("Brackets")}};
                         };
                         hooks.checkForUpdates = [this](QWidget*) { ++updateChecks; };
                         return std::make_unique<AboutScreen>(hooks);
                       }}}) {}
  AboutScreen* screen() const { return page<AboutScreen>(); }
  // filter() keeps texts that contain the given word anywhere, with case respected, so REGION
  // finds REGION=US-CENTRAL1. content() is read on each call because the layout changes with the
  // width.
  QStringList shown(const char* prefix) const {
    QStringList texts;
    for (auto* row : screen()->content()->findChildren<SupportRow*>()) texts << row->title();
    for (auto* row : screen()->content()->findChildren<DiagnosticRow*>()) texts << row->label() + "=" + row->value();
    return texts.filter(QString::fromLatin1(prefix));
  }
  int updateChecks = 0;
};

TEST_F(AboutScreenTest, TheWideLayoutAddsEmailSupportAndTheRegion) {
  const QString uid = signInAs(QStringLiteral("ada"));
  go("/app/about");
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->content()->objectName(), "about_wide");
  EXPECT_EQ(shown("Email support").size(), 1);
  EXPECT_EQ(shown("REGION"), QStringList{"REGION=US-CENTRAL1"});
  EXPECT_EQ(shown("ACCOUNT"), QStringList{"ACCOUNT=" + accountLabel(uid)});
  EXPECT_EQ(shown("VERSION"), QStringList{"VERSION=1.4.0 (10400)"});
  EXPECT_EQ(screen()->info().updateState, std::optional<UpdateState>(UpdateState::updateAvailable));

  // 600 is below the limit of 840, so the narrow layout is shown: the email support row and the
  // region go, the release notes stay.
  resize(600);
  EXPECT_EQ(screen()->content()->objectName(), "about_narrow");
  EXPECT_TRUE(shown("Email support").isEmpty());
  EXPECT_TRUE(shown("REGION").isEmpty());
  EXPECT_NE(screen()->content()->findChild<QWidget*>("release_notes"), nullptr);
}

TEST_F(AboutScreenTest, RowsOpenTheMailsAndPagesAndCopyingShowsTheSnackbar) {
  go("/app/about");
  EXPECT_TRUE(shown("ACCOUNT").isEmpty());
  // The order findChildren returns fixes the indexes into launcher.opened below. The update row
  // adds to updateChecks instead of opening an address, so it is not among the four.
  for (auto* row : screen()->content()->findChildren<SupportRow*>()) tap(row);
  ASSERT_EQ(launcher.opened.size(), 4u);
  EXPECT_EQ(launcher.opened[0], bugReportMail(screen()->info().diagnosticsText));
  EXPECT_EQ(launcher.opened[1], feedbackMail());
  EXPECT_EQ(launcher.opened[2].toString(), "https://quorvale.app/support.html");
  EXPECT_EQ(launcher.opened[3], supportMail());
  EXPECT_EQ(updateChecks, 1);

  tap(screen()->content()->findChild<core::ui::Pressable*>("copy_diagnostics_button"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), *screen()->info().diagnosticsText);
  EXPECT_EQ(snackbar(), "Diagnostics copied");
}

TEST_F(AboutScreenTest, AnAddressNothingOpensSaysWhereToWrite) {
  go("/app/about");
  launcher.succeeds = false;
  // The first row is the bug report one, as the test above shows. path() of a mailto URL is the
  // bare address, without subject and body.
  tap(screen()->content()->findChildren<SupportRow*>().front());
  EXPECT_EQ(snackbar(), "No mail app opened. Write to " + bugReportMail(std::nullopt).path());
}

}  // namespace
}  // namespace qv::accounts
