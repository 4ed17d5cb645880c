// The chat's client install as the app composes it.
#include <gtest/gtest.h>

#include "backend/chat/chat_fixture.h"
#include "features/chat/views/chat_client.h"
#include "features/schedule/state/lineup_providers.h"
#include "features/schedule/state/lineup_sharing.h"
#include "platform/state/container.h"

namespace qv::chat::testing {
namespace {

class ChatClientTest : public ChatFixture {};

// The container holds just the overrides installChatClient adds, so the card travels from the
// schedule's provider to the stored message the way it does once installed.
TEST_F(ChatClientTest, ALineupSharedThroughTheInstalledChatIsOneCardMessageInTheTeamThread) {
  core::ClientInstall install;
  installChatClient(install);
  platform::state::Container container(install.overrides());
  const std::shared_ptr<schedule::LineupSharing> sharing = container.read(schedule::lineupSharingProvider);
  // An ASSERT, since sharing is dereferenced below and a null pointer has to end the test here.
  ASSERT_TRUE(sharing);

  const schedule::LineupCard card{.eventId = "e1", .seasonId = "s1", .header = "LINES", .rows = {{"L1", "Ada · Bob"}}};
  const schedule::LineupMessage message{.senderUid = uid("ada"),
                                        .senderName = "Ada",
                                        .text = "Lineup: LINES",
                                        .createdAt = seed.now(),
                                        .lineupCard = card};
  harness.await(sharing->postToTeamChat("t1", message));

  auto stored = harness.await(harness.trusted().collection("teams/t1/messages").get()).docs();
  // stored[0] needs a document to read, so a wrong count stops the test before it.
  ASSERT_EQ(stored.size(), 1u);
  const Message posted = core::fromData<Message>(stored[0].data());
  EXPECT_EQ(posted.senderUid, uid("ada"));
  EXPECT_EQ(posted.senderName, "Ada");
  EXPECT_EQ(posted.text, "Lineup: LINES");
  EXPECT_EQ(posted.createdAt, seed.now());
  EXPECT_EQ(posted.lineupCard, card);
  EXPECT_FALSE(posted.pinned);
  // What LineupMessage was not given here stays empty in the stored message.
  EXPECT_TRUE(posted.reactions.empty() && posted.attachments.isEmpty() && posted.mentionedUids.isEmpty());

  // The very same message again, with equal sender, text and time: it has to add a second document
  // rather than replace the first.
  harness.await(sharing->postToTeamChat("t1", message));
  EXPECT_EQ(harness.await(harness.trusted().collection("teams/t1/messages").get()).docs().size(), 2u)
      << "each share is a message of its own";
}

}  // namespace
}  // namespace qv::chat::testing
