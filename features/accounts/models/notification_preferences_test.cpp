/*
 * Checks the notification preferences as stored data and the enumerations that go with them. The
 * record holds plain minutes, so it can carry numbers that no enumeration value stands for.
 * Missing keys take the record's defaults, while a key that is present wins even when its list is
 * empty.
 */
#include "features/accounts/models/notification_preferences.h"

#include <gtest/gtest.h>

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;

TEST(NotificationPreferencesTest, AbsentFieldsReadAsTheDefaults) {
  const auto prefs = core::fromData<NotificationPreferences>(docdb::Map{});
  EXPECT_EQ(prefs, NotificationPreferences{});
  EXPECT_TRUE(prefs.chatEnabled && prefs.pollsEnabled && prefs.paymentsEnabled && prefs.eventsEnabled &&
              prefs.orgAnnouncementsEnabled);
  EXPECT_EQ(prefs.chatDigestMinutes, std::nullopt);
  EXPECT_EQ(prefs.pollReminderOffsetMinutes, kDefaultReminderOffsets);
}

// 45 minutes survives the read although digestIntervalOf finds no interval for it. The empty poll
// list stays empty instead of falling back to the three default offsets, and 60.9 is cut to 60.
TEST(NotificationPreferencesTest, StoredValuesWinIncludingEmptyListsAndOddDigests) {
  const docdb::Map stored{
      {QStringLiteral("chatEnabled"), false},
      {QStringLiteral("chatDigestMinutes"), 45},
      {QStringLiteral("pollReminderOffsetMinutes"), docdb::Array{}},
      {QStringLiteral("eventReminderOffsetMinutes"), docdb::Array{60.9, 1440}},
  };
  const auto prefs = core::fromData<NotificationPreferences>(stored);
  EXPECT_FALSE(prefs.chatEnabled);
  EXPECT_EQ(prefs.chatDigestMinutes, 45);
  EXPECT_EQ(digestIntervalOf(prefs.chatDigestMinutes), std::nullopt);
  EXPECT_TRUE(prefs.pollReminderOffsetMinutes.isEmpty());
  EXPECT_EQ(prefs.eventReminderOffsetMinutes, (QList<int>{60, 1440}));
}

// The absent digest is written as a null under its key, not left out, which is why the size is
// eight.
TEST(NotificationPreferencesTest, WritesAllEightKeysWithANullDigest) {
  const docdb::Map data = core::toData(NotificationPreferences{});
  EXPECT_EQ(data.size(), 8u);
  EXPECT_TRUE(data.at(QStringLiteral("chatDigestMinutes")).isNull());
  EXPECT_EQ(core::fromData<NotificationPreferences>(data), NotificationPreferences{});
  EXPECT_TRUE(core::printRecord(NotificationPreferences{})
                  .startsWith(QStringLiteral("NotificationPreferences(chatEnabled: true, chatDigestMinutes: null, ")));
}

// labelOf gives the text for people, such as "1 hr"; printEnum gives the type and value name.
TEST(NotificationPreferencesTest, EnumerationsCarryMinutesLabelsAndPrintedNames) {
  EXPECT_EQ(minutesOf(ReminderOffset::oneWeek), 10080);
  EXPECT_EQ(labelOf(ChatDigestInterval::oneHour), QStringLiteral("1 hr"));
  EXPECT_EQ(digestIntervalOf(30), ChatDigestInterval::thirtyMinutes);
  EXPECT_EQ(core::printEnum(ReminderOffset::oneDay), QStringLiteral("ReminderOffset.oneDay"));
  EXPECT_EQ(core::printEnum(ChatDigestInterval::fifteenMinutes), QStringLiteral("ChatDigestInterval.fifteenMinutes"));
}

}  // namespace
}  // namespace qv::accounts
