// The poll cards of the team chat and the team's home page.
#include <gtest/gtest.h>

#include "backend/polls/polls_fixture.h"
#include "core/ui/layout/themed_text.h"
#include "features/polls/views/poll_chat_card.h"
#include "features/polls/views/poll_option_row.h"
#include "features/polls/views/polls_card.h"
#include "platform/testing/input/real_input.h"

namespace qv::polls::testing {
namespace {

// Counts are given apart from the options, so a test can store fewer or more counts than there are
// options, or none.
Poll pollWith(QList<QString> options, QList<qint64> counts, PollStatus status = PollStatus::open) {
  return Poll{
      .id = "p1", .question = "Q", .options = std::move(options), .voteCounts = std::move(counts), .status = status};
}

class PollCardsTest : public PollsFixture {};

TEST_F(PollCardsTest, TheChatCardVotesOnceAndThenStatesTheChoice) {
  const Poll poll = pollWith({"A", "B", "C"}, {0, 1, 1});
  std::vector<QList<qint64>> sent;
  // The callback only records what the card sends. The fresh card has no choice yet, so a click on
  // its first row must arrive once, as index 0.
  PollChatCard fresh({.poll = poll, .results = computePollResults(poll, {}), .creatorName = "Ada"},
                     [&](QList<qint64> indexes) { sent.push_back(indexes); });
  EXPECT_EQ(fresh.findChild<core::ui::ThemedText*>("asked_by")->shownText(), "ASKED BY ADA");
  platform::testing::click(fresh.form()->rows()[0]);
  EXPECT_EQ(sent, (std::vector<QList<qint64>>{{0}}));

  // The choice is given as {2, 0}, yet the line reads "A, C": the summary follows the order of the
  // options, not the order of picking.
  PollChatCard voted({.poll = poll, .results = computePollResults(poll, {}), .chosen = {2, 0}},
                     [&](QList<qint64> indexes) { sent.push_back(indexes); });
  EXPECT_EQ(voted.findChild<core::ui::ThemedText*>("you_voted")->shownText(), "YOU VOTED A, C");
  EXPECT_FALSE(voted.form()->rows()[0]->hasAction()) << "changing a vote is the tab's";
  EXPECT_EQ(voted.findChild<core::ui::ThemedText*>("asked_by"), nullptr);
}

TEST_F(PollCardsTest, TheHomeCardChoosesByStoredStatusAndCountsEveryStoredVote) {
  // The deadline lies a minute before the fixture's clock while the status stays open, which
  // separates choosing by stored status from choosing by time.
  const Poll expired = pollWith({"A", "B"}, {1}).with(&Poll::closesAt, std::optional(seed.now().addSeconds(-60)));
  EXPECT_EQ(homePagePoll({pollWith({"A"}, {}, PollStatus::closed), expired}), expired)
      << "a deadline passed while stored open still shows";
  EXPECT_EQ(homePagePoll({pollWith({"A"}, {}, PollStatus::closed)}), std::nullopt);
  EXPECT_EQ(OpenPollCard(pollWith({"A"}, {1})).totalText(), "1 VOTES");
  // The third count belongs to no option but is still added: 1 + 2 + 4 = 7.
  EXPECT_EQ(OpenPollCard(pollWith({"A", "B"}, {1, 2, 4})).totalText(), "7 VOTES");
  // Colours come round again, so index 4 is drawn like index 0 and a long poll still has a colour
  // for these rows.
  EXPECT_EQ(openPollOptionColor(4), openPollOptionColor(0));
  EXPECT_EQ(openPollOptionColor(1), QColor(0x2F6FED));
}

// With no open poll the home card stands on the shared HQ placeholder,
// like the dues and chat cards beside it.
TEST_F(PollCardsTest, WithoutAnOpenPollTheHomeCardIsTheHqPlaceholder) {
  // The only poll is stored as closed and settled before the card is built, so the card starts
  // with nothing open to show.
  seedPoll("p1", "ada", {{"status", "closed"}});
  harness.settle();
  auto* card = new PollsCard("t1", &harness.root());
  harness.root().show();
  harness.settle();
  auto* placeholder = card->findChild<QWidget*>("hq_card_placeholder");
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->findChild<core::ui::ThemedText*>("hq_placeholder_title")->text(), "OPEN POLL");
  EXPECT_EQ(placeholder->findChild<core::ui::ThemedText*>("hq_placeholder_message")->text(), "No open poll right now.");
}

}  // namespace
}  // namespace qv::polls::testing
