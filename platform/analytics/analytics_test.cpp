/*
 * Tests the analytics client against a sink that records events in memory, then the file sink
 * against a real temporary file. The first group looks at what reaches the sink after checking and
 * cutting, and at what does not after a rejection or a sink failure.
 */
#include "platform/analytics/analytics.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/analytics/analytics_error.h"
#include "platform/analytics/testing/recording_analytics_sink.h"

namespace qv::platform::analytics {
namespace {

using async::waitFor;

class AnalyticsTest : public ::testing::Test {
 protected:
  // Shared with the client so that tests can read what it recorded. It is declared first because
  // the client's initializer uses it.
  std::shared_ptr<RecordingAnalyticsSink> m_sink = std::make_shared<RecordingAnalyticsSink>();
  Analytics m_analytics{m_sink};
};

TEST_F(AnalyticsTest, EventsAndScreenViewsReachTheSinkWithTheirParameters) {
  waitFor(m_analytics.logEvent("create_dues_request", {{"category", "league"}, {"installments", 3}}));
  waitFor(m_analytics.logEvent("join_team"));
  waitFor(m_analytics.logScreenView("/teams/t1/chat?from=push"));

  ASSERT_EQ(m_sink->events.size(), 3u);
  EXPECT_EQ(m_sink->events[0].name, "create_dues_request");
  EXPECT_EQ(m_sink->events[0].parameters.at("category"), AnalyticsValue(QString("league")));
  // The plain int 3 is held as the variant's qint64, not its double.
  EXPECT_EQ(m_sink->events[0].parameters.at("installments"), AnalyticsValue(qint64(3)));
  EXPECT_TRUE(m_sink->events[1].parameters.empty());
  EXPECT_EQ(m_sink->events[2].name, "screen_view");
  // Comparing the whole map also shows that no screen_class was added.
  EXPECT_EQ(m_sink->events[2].parameters, (AnalyticsParameters{{"screen_name", "/teams/t1/chat?from=push"}}));
}

TEST_F(AnalyticsTest, RejectedNamesFailTheSendAndRecordNothing) {
  // Covers an empty name, a wrong first character, characters outside the set, the three reserved
  // prefixes and a name of 43 characters.
  for (const char* name : {"", "1st", "has space", "firebase_x", "google_x", "ga_x", "x-y",
                           "a_name_that_is_longer_than_forty_characters"}) {
    try {
      waitFor(m_analytics.logEvent(name));
      ADD_FAILURE() << "accepted '" << name << "'";
    } catch (const AnalyticsError& error) {
      EXPECT_EQ(error.code(), "invalid-argument");
    }
  }
  // The event name is valid here, so it is the parameter's name that is refused.
  EXPECT_THROW(waitFor(m_analytics.logEvent("ok", {{"bad key", 1}})), AnalyticsError);
  EXPECT_TRUE(m_sink->events.empty());
}

TEST_F(AnalyticsTest, LongTextsAreCutTo100Characters) {
  // The 150 characters go in through logScreenView(), which shows that screen names are cut to 100
  // as well.
  waitFor(m_analytics.logScreenView(QString(150, 'x')));
  EXPECT_EQ(std::get<QString>(m_sink->events.at(0).parameters.at("screen_name")).size(), 100);
}

TEST_F(AnalyticsTest, AnInjectedFailureFailsTheSendUntilCleared) {
  m_sink->failWith("offline");
  EXPECT_THROW(waitFor(m_analytics.logEvent("login", {{"method", "email"}})), AnalyticsError);
  m_sink->clearFailure();
  waitFor(m_analytics.logEvent("login", {{"method", "email"}}));
  // Only the second send is recorded; the failed one left nothing behind.
  EXPECT_EQ(m_sink->events.size(), 1u);
}

TEST(FileAnalyticsSinkTest, WritesOneJsonLinePerEvent) {
  QTemporaryDir dir;
  const QString path = dir.filePath("analytics.jsonl");
  Analytics analytics(std::make_shared<FileAnalyticsSink>(path));
  waitFor(analytics.logEvent("rsvp_set", {{"status", "going"}, {"ratio", 0.5}}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject event = QJsonDocument::fromJson(file.readLine()).object();
  EXPECT_EQ(event.value("name").toString(), "rsvp_set");
  EXPECT_EQ(event.value("parameters").toObject().value("status").toString(), "going");
  EXPECT_EQ(event.value("parameters").toObject().value("ratio").toDouble(), 0.5);
  // In Qt's permission flags 0x0070 covers the group and 0x0007 others, so zero means neither has
  // access.
  EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
}

}  // namespace
}  // namespace qv::platform::analytics
