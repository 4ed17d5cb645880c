// The update urgency from the remote configuration's "app_update" value, and
// the repository over a remote configuration whose source the test scripts.
#include <gtest/gtest.h>

#include "app/update/app_update_info.h"
#include "app/update/app_update_repository.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/remoteconfig/remote_config.h"
#include "platform/testing/qt_printers.h"

namespace qv::app {
namespace {

// One row of the table: the raw "app_update" text, the installed version and build as texts, and
// the outcome in the one-line form that outcome() builds.
struct Case {
  const char* name;
  const char* appUpdate;
  const char* installedVersion;
  const char* installedBuild;
  const char* expected;  // "none", "optional 1.5.0", "required 1.5.0" or "fails"
};

// Runs a row through the same three steps as the app, parsing the configuration, reading the
// installed build and comparing, and flattens the result to one text. Errors from parsing and from
// comparing both become "fails", so a row does not tell which step refused it.
QString outcome(const Case& each) {
  try {
    const AppUpdateInfo info = appUpdateInfoFromJson(QString::fromUtf8(each.appUpdate));
    const AppUpdateCheck check = compareWithInstalled(info, QString::fromLatin1(each.installedVersion),
                                                      installedBuildOf(QString::fromLatin1(each.installedBuild)));
    // "none with a version" matches no expected text, so a check that says none but still carries
    // a version fails its row.
    if (check.urgency == UpdateUrgency::none) return check.latestVersion ? "none with a version" : "none";
    return core::enumName(check.urgency) + QLatin1Char(' ') + check.latestVersion.value_or("?");
  } catch (const AppUpdateError&) {
    return QStringLiteral("fails");
  }
}

// The rows follow the order of the rules. With installed 1.5.0 build 20 and minBuildNumber 25, the
// version passes both version tests, yet 20 < 25 makes the update required. A latestBuildNumber of
// 21.9 is cut to 21, and 20 < 21 gives an optional update; 20.9 is cut to 20, and 20 < 20 is
// false, so the answer is none.
TEST(AppUpdateCheckTest, TheUrgencyFollowsVersionsThenBuildNumbers) {
  const Case cases[] = {
      {"same versions, no builds", R"({"minVersion":"1.4.0","latestVersion":"1.4.0"})", "1.4.0", "20", "none"},
      {"build below the minimum", R"({"minVersion":"1.0.0","latestVersion":"1.4.0","minBuildNumber":25})", "1.4.0",
       "20", "required 1.4.0"},
      {"build minimum even above minVersion", R"({"minVersion":"1.0.0","latestVersion":"1.5.0","minBuildNumber":25})",
       "1.5.0", "20", "required 1.5.0"},
      {"newer release, optional absent", R"({"minVersion":"1.0.0","latestVersion":"1.5.0"})", "1.4.0", "20",
       "optional 1.5.0"},
      {"newer release, optional false", R"({"minVersion":"1.0.0","latestVersion":"1.5.0","optional":false})", "1.4.0",
       "20", "required 1.5.0"},
      {"pre-release below its release", R"({"minVersion":"1.5.0","latestVersion":"1.5.0"})", "1.5.0-beta", "20",
       "required 1.5.0"},
      {"below minVersion", R"({"minVersion":"1.4.1","latestVersion":"1.5.0"})", "1.4.0", "20", "required 1.5.0"},
      {"latest build above", R"({"minVersion":"1.0.0","latestVersion":"1.4.0","latestBuildNumber":21.9})", "1.4.0",
       "20", "optional 1.4.0"},
      {"latest build cut to a whole number",
       R"({"minVersion":"1.0.0","latestVersion":"1.4.0","latestBuildNumber":20.9})", "1.4.0", "20", "none"},
      {"non-numeric build disables both build rules",
       R"({"minVersion":"1.0.0","latestVersion":"1.4.0","minBuildNumber":99,"latestBuildNumber":99})", "1.4.0", "b20",
       "none"},
      {"empty build disables them too", R"({"minVersion":"1.0.0","latestVersion":"1.4.0","minBuildNumber":99})",
       "1.4.0", "", "none"},
      {"newer installed than latest", R"({"minVersion":"1.0.0","latestVersion":"1.4.0"})", "2.0.0", "1", "none"},
      {"two-part minVersion", R"({"minVersion":"1.5","latestVersion":"1.5.0"})", "1.4.0", "20", "fails"},
      {"malformed installed version", R"({"minVersion":"1.0.0","latestVersion":"1.5.0"})", "1.4", "20", "fails"},
      {"missing latestVersion", R"({"minVersion":"1.0.0"})", "1.4.0", "20", "fails"},
      {"version not a text", R"({"minVersion":1,"latestVersion":"1.5.0"})", "1.4.0", "20", "fails"},
      {"optional not a boolean", R"({"minVersion":"1.0.0","latestVersion":"1.5.0","optional":"no"})", "1.4.0", "20",
       "fails"},
      {"not an object", R"(["1.0.0"])", "1.4.0", "20", "fails"},
      {"not JSON", "minVersion=1.0.0", "1.4.0", "20", "fails"},
  };
  // The row's name is printed on a mismatch, since the loop would otherwise not say which row
  // failed.
  for (const Case& each : cases) EXPECT_EQ(outcome(each), QString::fromLatin1(each.expected)) << each.name;
}

// The JSON names just the two versions, so the printed record also shows the defaults: null for
// both build numbers and true for optional.
TEST(AppUpdateCheckTest, RecordsPrintAndCompareOverEveryField) {
  const AppUpdateInfo info = appUpdateInfoFromJson(R"({"minVersion":"1.0.0","latestVersion":"1.5.0"})");
  EXPECT_EQ(core::records::printRecord(info),
            "AppUpdateInfo(minVersion: 1.0.0, latestVersion: 1.5.0, minBuildNumber: null, latestBuildNumber: null, "
            "optional: true)");
  // The two null build numbers count too: unset fields stay in the data.
  EXPECT_EQ(core::records::toData(info).size(), 5u);
  EXPECT_EQ(core::records::printRecord(noUpdate()), "AppUpdateCheck(urgency: UpdateUrgency.none, latestVersion: null)");
  EXPECT_NE(noUpdate(), (AppUpdateCheck{UpdateUrgency::optional, QStringLiteral("1.5.0")}));
}

// A source whose values and failure the test sets between checks, and which counts how often it
// was asked.
class ScriptedSource final : public platform::remoteconfig::RemoteConfigSource {
 public:
  platform::async::Task<platform::remoteconfig::ConfigValues> fetch() override {
    // Counted before the failure is thrown, so a failed attempt counts as a fetch as well.
    ++fetches;
    if (fail) throw std::runtime_error("offline");
    co_return values;
  }
  platform::remoteconfig::ConfigValues values;
  bool fail = false;
  int fetches = 0;
};

// Three checks share one RemoteConfig, whose fetch interval runs on the fake clock. The first
// fetches an empty configuration, the second falls within the hour and sees the old values, and
// the third comes after the hour and sees the new ones.
TEST(AppUpdateCheckTest, TheRepositoryFetchesHourlyAndReadsAnAbsentValueAsNoUpdate) {
  platform::async::FakeClock clock;
  auto source = std::make_shared<ScriptedSource>();
  platform::remoteconfig::RemoteConfig config(source, clock);
  const AppUpdateRepository repository(config);
  auto check = [&] { return platform::async::waitFor(repository.fetchUpdateCheck(20, QStringLiteral("1.4.0"))); };

  // Nothing is stored under "app_update" yet, so the text is empty and is never parsed; parsing it
  // would throw.
  EXPECT_EQ(check(), noUpdate());
  EXPECT_EQ(config.configSettings().fetchTimeout, std::chrono::seconds(20));
  EXPECT_EQ(config.configSettings().minimumFetchInterval, std::chrono::hours(1));

  source->values[QStringLiteral("app_update")] = R"({"minVersion":"1.5.0","latestVersion":"1.5.0"})";
  EXPECT_EQ(check(), noUpdate()) << "within the hour the fetched values stay";
  clock.advance(std::chrono::hours(1));
  // Installed 1.4.0 is below the minimum 1.5.0, so the update is required whatever the "optional"
  // field says.
  EXPECT_EQ(check(), (AppUpdateCheck{UpdateUrgency::required, QStringLiteral("1.5.0")}));
  // Three checks but two fetches: the one within the hour did not reach the source.
  EXPECT_EQ(source->fetches, 2);

  // Without another hour on the clock the interval would keep the check from the source, and the
  // scripted failure would not be met.
  clock.advance(std::chrono::hours(1));
  source->fail = true;
  EXPECT_THROW(check(), std::exception);
}

}  // namespace
}  // namespace qv::app
