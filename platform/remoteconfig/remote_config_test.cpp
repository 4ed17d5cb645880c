/*
 * Drives RemoteConfig with a source whose delay passes only on a fake clock, so time-outs and
 * intervals are tested to the second without real waiting. The override file source is tested
 * apart, against a file in a temporary folder.
 */
#include "platform/remoteconfig/remote_config.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/async/testing/fake_clock.h"
#include "platform/remoteconfig/remote_config_error.h"

namespace qv::platform::remoteconfig {
namespace {

using namespace std::chrono_literals;
using async::waitFor;

// A source that answers after a set time on the fake clock.
class SlowSource final : public RemoteConfigSource {
 public:
  SlowSource(async::Clock& clock, std::chrono::milliseconds latency) : m_clock(clock), m_latency(latency) {}
  async::Task<ConfigValues> fetch() override {
    ++fetches;
    // Copied before the wait, so a test that changes `values` meanwhile does not alter an answer
    // under way.
    const ConfigValues answer = values;
    co_await async::delay(m_latency, m_clock);
    co_return answer;
  }
  ConfigValues values;
  // Counts calls, so a test can tell a skipped fetch from one that returned the same values.
  int fetches = 0;

 private:
  async::Clock& m_clock;
  std::chrono::milliseconds m_latency;
};

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Gives a 20 s fetch time-out and a 1 h minimum interval; the tests choose latencies on either
  // side of the 20 s. It also sets m_source, so call it before touching the source.
  RemoteConfig makeConfig(std::chrono::milliseconds latency) {
    m_source = std::make_shared<SlowSource>(m_clock, latency);
    RemoteConfig config(m_source, m_clock);
    config.setConfigSettings({20s, 1h});
    config.setDefaults({{"app_update", "{}"}, {"other", "default"}});
    return config;
  }
  async::FakeClock m_clock;
  std::shared_ptr<SlowSource> m_source;
};

TEST_F(RemoteConfigTest, DefaultsApplyUntilFetchedValuesAreActivated) {
  RemoteConfig config = makeConfig(5s);
  m_source->values = {{"app_update", R"({"minVersion":"1.0.0"})"}};
  EXPECT_EQ(config.getString("app_update"), "{}");
  EXPECT_EQ(config.getString("absent"), "");

  auto fetch = config.fetchAndActivate();
  // The source's 5 s pass only here, so the clock has to move between starting the fetch and
  // waiting for it.
  m_clock.advance(5s);
  EXPECT_TRUE(waitFor(std::move(fetch)));
  EXPECT_EQ(config.getString("app_update"), R"({"minVersion":"1.0.0"})");
  // The fetched values have no "other", so its default still shows through.
  EXPECT_EQ(config.getString("other"), "default");
}

TEST_F(RemoteConfigTest, AFetchSlowerThanTheTimeOutFailsAndKeepsTheDefaults) {
  RemoteConfig config = makeConfig(30s);
  m_source->values = {{"app_update", "fetched"}};
  auto fetch = config.fetchAndActivate();
  // One second short of the 20 s time-out; the next advance reaches it exactly, while the source
  // would need 30 s.
  m_clock.advance(19s);
  EXPECT_FALSE(fetch.isReady());
  m_clock.advance(1s);
  try {
    waitFor(std::move(fetch));
    FAIL() << "expected a time-out";
  } catch (const RemoteConfigError& error) {
    EXPECT_EQ(error.code(), "timeout");
  }
  // 19 + 1 + 20 makes 40 s, well past the moment the source answers.
  m_clock.advance(20s);  // the late answer is dropped
  EXPECT_EQ(config.getString("app_update"), "{}");
  // A failed fetch must not start the minimum interval, or a retry would be refused.
  EXPECT_FALSE(config.lastFetchTime().has_value());
}

TEST_F(RemoteConfigTest, WithinTheMinimumIntervalTheFetchedValuesStay) {
  RemoteConfig config = makeConfig(0ms);
  m_source->values = {{"app_update", "first"}};
  EXPECT_TRUE(waitFor(config.fetchAndActivate()));

  m_source->values = {{"app_update", "second"}};
  // 59 min is inside the 1 h interval; the further minute below makes exactly 1 h, which is no
  // longer less than the interval and fetches.
  m_clock.advance(59min);
  EXPECT_FALSE(waitFor(config.fetchAndActivate()));
  EXPECT_EQ(m_source->fetches, 1);
  EXPECT_EQ(config.getString("app_update"), "first");

  m_clock.advance(1min);
  EXPECT_TRUE(waitFor(config.fetchAndActivate()));
  EXPECT_EQ(m_source->fetches, 2);
  EXPECT_EQ(config.getString("app_update"), "second");
}

TEST(OverrideFileSourceTest, ReadsAnObjectOfTextsAndRejectsAnythingElse) {
  QTemporaryDir dir;
  const QString path = dir.filePath("remote-config.json");
  EXPECT_TRUE(waitFor(OverrideFileSource(path).fetch()).empty()) << "a missing file overrides nothing";

  const auto write = [&](const QByteArray& content) {
    QFile file(path);
    // Truncating matters because the same file is rewritten with shorter content. A failed ASSERT
    // leaves only this lambda, not the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  };
  // The value is itself JSON, but escaped into a text, which is what keeps it valid here.
  write(R"({"app_update": "{\"minVersion\":\"2.0.0\"}"})");
  EXPECT_EQ(waitFor(OverrideFileSource(path).fetch()), (ConfigValues{{"app_update", R"({"minVersion":"2.0.0"})"}}));

  // In turn: text that does not parse, JSON that is no object, and an object whose value is not a
  // text.
  for (const QByteArray& bad :
       {QByteArray("not json"), QByteArray("[\"a\"]"), QByteArray(R"({"app_update": {"minVersion": 1}})")}) {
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
