/*
 * Pins down how the migration marker is decoded and encoded: which texts are refused, which
 * elements are dropped, and the exact text written.
 */
#include "features/leagues/models/pending_team_migration.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

namespace qv::leagues {
namespace {

TEST(PendingTeamMigrationTest, OnlyAnObjectWithALeagueAndTeamsReads) {
  // Each text breaks one rule: not JSON, not an object, or a key that is missing, empty or of the
  // wrong type. The last has an array with elements, but none is text.
  const char* nothing[] = {
      "",
      "not json",
      "[\"o1\"]",
      "\"o1\"",
      "{\"orgId\":\"\",\"teamIds\":[\"t1\"]}",
      "{\"orgId\":\"o1\",\"teamIds\":[]}",
      "{\"orgId\":\"o1\"}",
      "{\"teamIds\":[\"t1\"]}",
      "{\"orgId\":7,\"teamIds\":[\"t1\"]}",
      "{\"orgId\":\"o1\",\"teamIds\":\"t1\"}",
      "{\"orgId\":\"o1\",\"teamIds\":[1,null,{}]}",
  };
  for (const char* text : nothing) {
    // Streams the text on failure, since the loop would otherwise not show which case broke.
    EXPECT_EQ(decodePendingTeamMigration(QString::fromUtf8(text)), std::nullopt) << text;
  }
}

TEST(PendingTeamMigrationTest, ElementsThatAreNotTextAreDropped) {
  const auto read = decodePendingTeamMigration(QStringLiteral("{\"orgId\":\"o1\",\"teamIds\":[\"t1\",2]}"));
  // Asserts rather than expects, so the test stops before reading from an empty optional.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->orgId, QStringLiteral("o1"));
  EXPECT_EQ(read->teamIds, QStringList{QStringLiteral("t1")});
}

TEST(PendingTeamMigrationTest, TheEncodedFormReadsBack) {
  const PendingTeamMigration migration{QStringLiteral("o1"), {QStringLiteral("t1"), QStringLiteral("t2")}};
  const QString text = encodePendingTeamMigration(migration);
  // The round trip alone would still pass if both functions changed a key together; comparing the
  // literal text protects markers already stored on devices.
  EXPECT_EQ(text, QStringLiteral("{\"orgId\":\"o1\",\"teamIds\":[\"t1\",\"t2\"]}"));
  EXPECT_EQ(decodePendingTeamMigration(text), migration);
}

}  // namespace
}  // namespace qv::leagues
