// Placing, clearing, printing and sharing an event's lineup through its
// controller, against the in-memory database.
#include "features/schedule/state/lineup_controller.h"

#include <gtest/gtest.h>

#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/models/lineup_templates.h"
#include "features/schedule/state/lineup_providers.h"
#include "features/schedule/state/lineup_sharing_fixture.h"
#include "features/teams/state/teams_client_fixture.h"
#include "features/teams/state/teams_state_fixture.h"
#include "platform/device/testing/recording_share_service.h"
#include "platform/testing/support/error_code.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using platform::testing::errorCode;

// Each event keeps its lineup in a single document named `current`, which the tests seed and read
// back directly.
const QString kLineupPath = "teams/t1/seasons/s1/events/e1/lineups/current";

// Returned by reference because the tests pass its address on, and the controller does not own the
// template.
const LineupTemplate& hockeyLines() {
  return lineupTemplateFor(teams::TeamSport::hockey, teams::VolleyballFormat::four);
}

// Replaces the database, the chat and the file service of the lineup providers, then keeps both
// the stored lineup and the controller's state subscribed for the length of a test. The access
// rules are the subject of LineupReadsTest further down.
class LineupControllerTest : public teams::testing::TeamsFixtureBase {
 protected:
  // The overrides take the addresses of `chat` and `files` before those members are constructed,
  // which is allowed as long as nothing uses them yet. The chat pointer shares ownership with an
  // empty shared_ptr: it owns nothing and will not delete the member, but it still tests as
  // non-null, so the controller sees a chat.
  LineupControllerTest()
      : TeamsFixtureBase({.overrides = {core::firebaseFirestoreProvider.overrideWith([](platform::state::Ref&) {
                                          return core::BackendApp::defaultApp().firestore().trusted().get();
                                        }),
                                        lineupSharingProvider.overrideWithValue(
                                            std::shared_ptr<LineupSharing>(std::shared_ptr<void>(), &chat)),
                                        lineupFileShareProvider.overrideWithValue(
                                            static_cast<platform::device::ShareService*>(&files))}}) {}

  std::shared_ptr<LineupController> controller() {
    return harness.container().read(lineupProvider("t1", "s1", "e1").notifier());
  }
  docdb::Map stored() { return events.get(kLineupPath).data(); }
  // Runs the action with the lineup followed, as the screen does.
  void run(platform::async::Task<> action) { harness.await(std::move(action)); }

  testing::RecordingLineupSharing chat;
  platform::device::RecordingShareService files;
  // Must stay above `game`, whose start time is computed from it; members are initialised in the
  // order they are declared.
  testing::EventSeeds events{harness};
  // Keeps the lineup stream running, so that currentLineupOrEmpty finds the stored assignments.
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<Lineup>>> lineup =
      keep(eventLineupProvider("t1", "s1", "e1"));
  // Follows the outcome of the actions: a value once one has ended well or none has run, an error
  // after a failure.
  platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>> state =
      keep(lineupProvider("t1", "s1", "e1"));
  TeamEvent game{.id = QString("e1"), .type = EventType::game, .title = "Rovers", .startTime = events.today(19, 2)};
};

TEST_F(LineupControllerTest, AMoveIsOneWriteDeletingTheOldKeyAndSettingTheNew) {
  const QString uid = harness.signIn("coach");
  events.set(kLineupPath,
             {{"status", "published"}, {"assignments", docdb::Map{{"fwd:1:lw", "ada"}, {"fwd:1:c", "bo"}}}});
  // Lets the seeded document reach the followed stream. The move is worked out from that value;
  // without it the controller would see an empty lineup and leave ada's old key in place.
  harness.settle();
  run(controller()->assignPlayer("fwd:1:c", "ada"));
  const docdb::Map after = stored();
  // `fwd:1:lw` is gone and ada has taken `fwd:1:c` from bo, who now stands nowhere.
  EXPECT_EQ(after.at("assignments"), docdb::Value(docdb::Map{{"fwd:1:c", "ada"}}));
  EXPECT_EQ(after.at("status"), docdb::Value("published")) << "a save never writes the status";
  EXPECT_EQ(after.at("updatedBy"), docdb::Value(uid));
  EXPECT_EQ(after.at("updatedAt"), testing::stamp(events.now()));
  EXPECT_TRUE(state.read().hasValue());
  ASSERT_TRUE(lineup.read().value() && *lineup.read().value());
  // The same result must also come back through the watched stream, not just lie in the store.
  EXPECT_EQ((*lineup.read().value())->assignments, (std::map<QString, QString>{{"fwd:1:c", "ada"}}));
}

TEST_F(LineupControllerTest, ClearingAnAbsentKeyStillStampsTheWriter) {
  harness.signIn("coach");
  // No document exists yet, so this delete of an absent key is also the write that creates it.
  run(controller()->clearSlot("fwd:1:c"));
  const docdb::Map first = stored();
  EXPECT_EQ(first.count("status"), 0u) << "the first write creates a draft without a status";
  EXPECT_TRUE(core::fromData<Lineup>(first).assignments.empty());
  EXPECT_EQ(first.at("updatedAt"), testing::stamp(events.now()));
  // Moves the clock so that the second stamp differs from the first; a skipped write would leave
  // the old time behind.
  harness.advance(std::chrono::minutes(3));
  run(controller()->clearSlot("fwd:1:c"));
  EXPECT_EQ(stored().at("updatedAt"), testing::stamp(events.now()));
}

TEST_F(LineupControllerTest, SignedOutNothingIsWrittenOrShared) {
  // No one has signed in, so all three calls return before they start an action, and the state
  // keeps its idle value.
  run(controller()->assignPlayer("fwd:1:c", "ada"));
  run(controller()->clearSlot("fwd:1:c"));
  run(controller()->shareLineupToChat(game, &hockeyLines(), {}, "Coach"));
  EXPECT_FALSE(events.get(kLineupPath).exists());
  EXPECT_TRUE(chat.posted.empty());
  EXPECT_TRUE(state.read().hasValue());
}

TEST_F(LineupControllerTest, SharingTwicePostsTwoMessagesAndStaysPublished) {
  const QString uid = harness.signIn("coach");
  // The first share happens without a stored lineup, so its card has no rows.
  run(controller()->shareLineupToChat(game, &hockeyLines(), {}, "Coach"));
  EXPECT_EQ(stored().at("status"), docdb::Value("published")) << "publishing without a document creates it";
  EXPECT_EQ(stored().count("assignments"), 0u);
  run(controller()->assignPlayer("fwd:1:c", "ada"));
  // This time ada is placed and has a name to print, which gives the second card a row to compare
  // with the first.
  run(controller()->shareLineupToChat(game, &hockeyLines(), {{"ada", "Ada Park"}}, "Coach"));
  EXPECT_EQ(stored().at("status"), docdb::Value("published"));
  ASSERT_EQ(chat.posted.size(), 2u);
  const auto& [teamId, message] = chat.posted[1];
  EXPECT_EQ(teamId, "t1");
  EXPECT_EQ(message.senderUid, uid);
  EXPECT_EQ(message.senderName, "Coach");
  EXPECT_EQ(message.createdAt, events.now());
  // The row joins the line's label with the surname and position: "Ada Park" on `fwd:1:c` becomes
  // "Park (C)" under L1.
  EXPECT_EQ(message.lineupCard.rows, (QList<LineupCardRow>{{"L1", "Park (C)"}}));
  // The share text is the header followed by one line for the row. The first message had no rows,
  // so its text is the header alone, and both headers match because the event is the same.
  EXPECT_EQ(message.text, message.lineupCard.header + "\nL1 Park (C)");
  EXPECT_EQ(chat.posted[0].second.text, message.lineupCard.header);
}

TEST_F(LineupControllerTest, AnEventWithoutAnIdFailsAfterPublishing) {
  harness.signIn("coach");
  // The controller publishes under its own event id, e1, so that step succeeds. The event passed
  // in has no id, and the steps after publishing fail on it.
  run(controller()->shareLineupToChat(TeamEvent{.title = "Rovers"}, &hockeyLines(), {}, "Coach"));
  ASSERT_TRUE(state.read().hasError());
  EXPECT_EQ(stored().at("status"), docdb::Value("published"));
  EXPECT_TRUE(chat.posted.empty());
}

TEST_F(LineupControllerTest, PrintingHandsTheNamedPdfToTheSaveStep) {
  events.set(kLineupPath, {{"assignments", docdb::Map{{"fwd:1:c", "ada"}}}});
  harness.settle();
  // Nobody is signed in, which printing allows. The empty team name checks the fallback to "Team"
  // in the footer expected below.
  run(controller()->printLineup(game, {{"ada", "#9 Ada Park"}}, &hockeyLines(), ""));
  ASSERT_EQ(files.files.size(), 1u);
  EXPECT_EQ(files.files[0].contentType, "application/pdf");
  // The name is made of the template's part, the title in lower case and the local date of the
  // start, not the day of printing.
  EXPECT_EQ(files.files[0].fileName, "lines-rovers-" + game.startTime.localDate().toString(Qt::ISODate) + ".pdf");
  EXPECT_TRUE(files.files[0].bytes.startsWith("%PDF-"));
  // PDF writes literal strings in parentheses, so finding the name this way also shows that the
  // text is stored uncompressed.
  EXPECT_TRUE(files.files[0].bytes.contains("(#9 Ada Park)"));
  EXPECT_TRUE(files.files[0].bytes.contains("(Team - printed "));
  EXPECT_TRUE(state.read().hasValue());
}

// Through the access rules: a player's refused read of a draft is no lineup.
class LineupReadsTest : public teams::testing::TeamsClientTest {};

TEST_F(LineupReadsTest, ARefusedDraftReadsAsNoLineupAndAPublishedOneReads) {
  const QString cy = harness.signIn("cy");
  seed.member("t1", cy, "player");
  // cy stands in this lineup but is just a player, so being placed does not open the draft.
  seed.set(kLineupPath, {{"status", "draft"}, {"assignments", docdb::Map{{"fwd:1:c", cy}}}});
  teams::testing::Delivered<std::optional<Lineup>> read(
      LineupRepository(harness.database()).watchLineup("t1", "s1", "e1"));
  harness.settle();
  EXPECT_TRUE(read.errors.empty());
  ASSERT_FALSE(read.values.empty());
  // The refusal arrives as an ordinary empty value, with no error on the stream.
  EXPECT_EQ(read.values.back(), std::nullopt);

  // The number 7 stands where a uid string belongs, so the document exists and can be read but
  // does not parse as a lineup.
  seed.set(kLineupPath, {{"status", "published"}, {"assignments", docdb::Map{{"fwd:1:c", 7}}}});
  teams::testing::Delivered<std::optional<Lineup>> damaged(
      LineupRepository(harness.trusted()).watchLineup("t1", "s1", "e1"));
  harness.settle();
  ASSERT_EQ(damaged.errors.size(), 1u) << "a damaged document is an error, not an empty lineup";
}

}  // namespace
}  // namespace qv::schedule
