// A row's layout: the parts that depend on the thread and the row's place.
#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "features/chat/views/list/message_row_layout.h"

namespace qv::chat {
namespace {

TEST(MessageRowLayout, TheLineupCardShowsOnlyInATeamThread) {
  Message message{.senderUid = "u2", .senderName = "Bob", .text = "Lineup for Saturday"};
  message.lineupCard = schedule::LineupCard{.eventId = "e1",
                                            .header = "Sat vs Herons",
                                            .rows = {{.label = "GK", .text = "Ada"}, {.label = "LB", .text = "Bob"}}};
  const core::AppTheme theme = core::lightTheme();
  const MessageRowContext context{.now = core::DateTime::now()};
  const MessageRowLayout team({.thread = MessageThread::ofTeam("t1"), .uid = "u1"}, message, context, theme, 600);
  const MessageRowLayout conversation({.thread = MessageThread::ofConversation("c1"), .uid = "u1"}, message, context,
                                      theme, 600);
  ASSERT_TRUE(team.lineupRect().has_value());
  EXPECT_FALSE(conversation.lineupRect().has_value());
  EXPECT_GT(team.height(), conversation.height());
}

}  // namespace
}  // namespace qv::chat
