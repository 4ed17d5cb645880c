#include "platform/remoteconfig/remote_config.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/remoteconfig/remote_config_error.h"

namespace qv::platform::remoteconfig {
namespace {

using namespace std::chrono_literals;
using async::waitFor;

// A source that answers after a set time on the fake clock.
class SlowSource final : public RemoteConfigSource {
 public:
  SlowSource(async::Clock& clock, std::chrono::milliseconds latency) : clock_(clock), latency_(latency) {}
  async::Task<ConfigValues> fetch() override {
    ++fetches;
    const ConfigValues answer = values;
    co_await async::delay(latency_, clock_);
    co_return answer;
  }
  ConfigValues values;
  int fetches = 0;

 private:
  async::Clock& clock_;
  std::chrono::milliseconds latency_;
};

class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfig makeConfig(std::chrono::milliseconds latency) {
    source_ = std::make_shared<SlowSource>(clock_, latency);
    RemoteConfig config(source_, clock_);
    config.setConfigSettings({20s, 1h});
    config.setDefaults({{"app_update", "{}"}, {"other", "default"}});
    return config;
  }
  async::FakeClock clock_;
  std::shared_ptr<SlowSource> source_;
};

TEST_F(RemoteConfigTest, DefaultsApplyUntilFetchedValuesAreActivated) {
  RemoteConfig config = makeConfig(5s);
  source_->values = {{"app_update", R"({"minVersion":"1.0.0"})"}};
  EXPECT_EQ(config.getString("app_update"), "{}");
  EXPECT_EQ(config.getString("absent"), "");

  auto fetch = config.fetchAndActivate();
  clock_.advance(5s);
  EXPECT_TRUE(waitFor(std::move(fetch)));
  EXPECT_EQ(config.getString("app_update"), R"({"minVersion":"1.0.0"})");
  EXPECT_EQ(config.getString("other"), "default");
}

TEST_F(RemoteConfigTest, AFetchSlowerThanTheTimeOutFailsAndKeepsTheDefaults) {
  RemoteConfig config = makeConfig(30s);
  source_->values = {{"app_update", "fetched"}};
  auto fetch = config.fetchAndActivate();
  clock_.advance(19s);
  EXPECT_FALSE(fetch.isReady());
  clock_.advance(1s);
  try {
    waitFor(std::move(fetch));
    FAIL() << "expected a time-out";
  } catch (const RemoteConfigError& error) {
    EXPECT_EQ(error.code(), "timeout");
  }
  clock_.advance(20s);  // the late answer is dropped
  EXPECT_EQ(config.getString("app_update"), "{}");
  EXPECT_FALSE(config.lastFetchTime().has_value());
}

TEST_F(RemoteConfigTest, WithinTheMinimumIntervalTheFetchedValuesStay) {
  RemoteConfig config = makeConfig(0ms);
  source_->values = {{"app_update", "first"}};
  EXPECT_TRUE(waitFor(config.fetchAndActivate()));

  source_->values = {{"app_update", "second"}};
  clock_.advance(59min);
  EXPECT_FALSE(waitFor(config.fetchAndActivate()));
  EXPECT_EQ(source_->fetches, 1);
  EXPECT_EQ(config.getString("app_update"), "first");

  clock_.advance(1min);
  EXPECT_TRUE(waitFor(config.fetchAndActivate()));
  EXPECT_EQ(source_->fetches, 2);
  EXPECT_EQ(config.getString("app_update"), "second");
}

TEST(OverrideFileSourceTest, ReadsAnObjectOfTextsAndRejectsAnythingElse) {
  QTemporaryDir dir;
  const QString path = dir.filePath("remote-config.json");
  EXPECT_TRUE(waitFor(OverrideFileSource(path).fetch()).empty()) << "a missing file overrides nothing";

  const auto write = [&](const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  };
  write(R"({"app_update": "{\"minVersion\":\"2.0.0\"}"})");
  EXPECT_EQ(waitFor(OverrideFileSource(path).fetch()), (ConfigValues{{"app_update", R"({"minVersion":"2.0.0"})"}}));

  for (const QByteArray& bad : {QByteArray("not json"), QByteArray("[\"a\"]"), QByteArray(R"({"app_update": {"minVersion": 1}})")}) {
    write(bad);
    try {
      waitFor(OverrideFileSource(path).fetch());
      ADD_FAILURE() << "accepted " << bad.constData();
    } catch (const RemoteConfigError& error) {
      EXPECT_EQ(error.code(), "invalid-config");
    }
  }
}

}  // namespace
}  // namespace qv::platform::remoteconfig
