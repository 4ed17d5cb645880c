// How event and RSVP documents read and write.
#include <gtest/gtest.h>

#include "core/records/record_errors.h"
#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;

// One fixed instant for all the time fields; no test here depends on which one it is.
const docdb::Value kSomeTime = docdb::Timestamp{1767603600, 0};

// The smallest event that reads successfully, with `extra` laid over it. insert_or_assign matters
// here: a plain insert would keep "game" and ignore an override such as {"type", "meeting"}.
docdb::Map eventData(docdb::Map extra = {}) {
  docdb::Map data{
      {"type", "game"}, {"title", "Rovers"}, {"startTime", kSomeTime}, {"createdBy", "u1"}, {"createdAt", kSomeTime}};
  for (auto& [key, value] : extra) data.insert_or_assign(key, value);
  return data;
}

// The id comes from the second argument and not from the data, so a stored id is neither used nor
// checked: "other" loses to "e1", and even the number 42 does not make the read fail.
TEST(TeamEventRecordTest, MissingOptionalKeysReadAsAbsentAndUnknownKeysAreIgnored) {
  const auto event = core::fromData<TeamEvent>(eventData({{"id", "other"}, {"importBatchId", "b1"}}), "e1");
  EXPECT_EQ(event.id, QStringLiteral("e1"));
  EXPECT_EQ(core::fromData<TeamEvent>(eventData({{"id", 42}}), "e1").id, QStringLiteral("e1"));
  EXPECT_EQ(event.type, EventType::game);
  EXPECT_EQ(event.homeAway, std::nullopt);
  EXPECT_EQ(event.jersey, std::nullopt);
  EXPECT_EQ(event.endTime, std::nullopt);
}

// Separates two kinds of failure: an enum name that is unknown, or missing where required, raises
// ArgumentError, while a missing plain field raises TypeError.
TEST(TeamEventRecordTest, AnUnknownOrMissingNameFailsNamingTheSupportedValues) {
  struct Case {
    docdb::Map data;
    const char* supported;
  };
  // Needs a map of its own because `extra` can add or replace keys but not remove them.
  docdb::Map typeless = eventData();
  typeless.erase(QStringLiteral("type"));
  for (const Case& c :
       {Case{eventData({{"type", "meeting"}}), "practice, game, scrimmage, pickup"},
        Case{typeless, "practice, game, scrimmage, pickup"}, Case{eventData({{"homeAway", "neutral"}}), "home, away"},
        Case{eventData({{"jersey", "white"}}), "light, dark"}}) {
    // Caught by hand instead of with EXPECT_THROW because the message has to be examined. It lists
    // the names in declaration order, so reordering an enum would break these expectations.
    try {
      core::fromData<TeamEvent>(c.data, "e1");
      ADD_FAILURE() << "read despite " << c.supported;
    } catch (const core::ArgumentError& error) {
      EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.supported))) << error.message().toStdString();
    }
  }
  for (const char* required : {"title", "startTime", "createdBy", "createdAt"}) {
    docdb::Map data = eventData();
    data.erase(QString::fromLatin1(required));
    EXPECT_THROW(core::fromData<TeamEvent>(data, "e1"), core::TypeError) << required;
  }
}

// Five keys go in and 13 come out, because the eight absent optionals are written as explicit
// nulls. A whole-document write therefore also clears old values.
TEST(TeamEventRecordTest, WritingPutsEveryKeyButTheIdWithAbsentOnesAsNull) {
  const auto event = core::fromData<TeamEvent>(eventData(), "e1");
  const docdb::Map written = core::toData(event);
  EXPECT_EQ(written.count(QStringLiteral("id")), 0u);
  EXPECT_EQ(written.size(), 13u);
  for (const char* key :
       {"endTime", "location", "notes", "homeAway", "jersey", "leagueGameId", "teamScore", "opponentScore"}) {
    // Asserted first, so that at() below is reached only for a key that is there.
    ASSERT_EQ(written.count(QString::fromLatin1(key)), 1u) << key;
    EXPECT_TRUE(written.at(QString::fromLatin1(key)).isNull()) << key;
  }
  EXPECT_TRUE(core::printRecord(event).startsWith(QStringLiteral("TeamEvent(id: e1, type: EventType.game, ")));
}

// Unlike an event's id, the uid is an ordinary field, so the "doc-id" passed alongside is ignored.
// With no key left out on writing, the record turns back into exactly the stored map.
TEST(RsvpRecordTest, TheUidIsReadFromTheDataAndEveryFieldIsRequired) {
  const docdb::Map stored{{"uid", "u1"}, {"status", "notGoing"}, {"respondedAt", kSomeTime}};
  const auto rsvp = core::fromData<Rsvp>(stored, "doc-id");
  EXPECT_EQ(rsvp.uid, QStringLiteral("u1"));
  EXPECT_EQ(rsvp.status, RsvpStatus::notGoing);
  EXPECT_EQ(core::toData(rsvp), stored);
  EXPECT_TRUE(core::printRecord(rsvp).startsWith(QStringLiteral("Rsvp(uid: u1, status: RsvpStatus.notGoing, ")));

  for (const char* required : {"uid", "respondedAt"}) {
    docdb::Map data = stored;
    data.erase(QString::fromLatin1(required));
    EXPECT_THROW(core::fromData<Rsvp>(data, "u1"), core::TypeError) << required;
  }
  // Tested apart from the two fields above because status is an enum, and its absence raises
  // ArgumentError rather than TypeError.
  docdb::Map statusless = stored;
  statusless.erase(QStringLiteral("status"));
  EXPECT_THROW(core::fromData<Rsvp>(statusless, "u1"), core::ArgumentError);
}

// The line joins the upper-cased labels with a middle dot and skips absent parts: game, away and
// dark give three parts, while a practice alone gives one word with no separator.
TEST(EventLabelsTest, TagLineNamesTheKindSideAndJersey) {
  TeamEvent event{.type = EventType::game, .homeAway = HomeAway::away, .jersey = JerseyShade::dark};
  EXPECT_EQ(eventTagLine(event), QStringLiteral("GAME · AWAY · DARK JERSEYS"));
  EXPECT_EQ(eventTagLine(TeamEvent{.type = EventType::practice}), QStringLiteral("PRACTICE"));
  EXPECT_EQ(eventTagLine(TeamEvent{.type = EventType::scrimmage, .homeAway = HomeAway::home}),
            QStringLiteral("SCRIMMAGE · HOME"));
  EXPECT_EQ(eventTypeLabel(EventType::pickup), QStringLiteral("Pickup"));
  EXPECT_EQ(jerseyShadeLabel(JerseyShade::light), QStringLiteral("Light jerseys"));
}

}  // namespace
}  // namespace qv::schedule
