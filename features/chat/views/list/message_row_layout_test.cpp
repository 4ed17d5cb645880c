// A row's layout: the parts that depend on the thread and the row's place.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

// What a reaction chip paints: the emoji itself, in colour, never an
// ellipsis standing for a glyph that did not fit.
TEST(MessageRowLayout, AReactionChipPaintsItsEmojiInColour) {
  Message message{.senderUid = "u2", .senderName = "Bob", .text = "Won 3-1"};
  message.reactions = {{QStringLiteral("\U0001F44D"), {"u2", "u3"}}};
  const core::AppTheme theme = core::lightTheme();
  const MessageRowLayout row({.thread = MessageThread::ofTeam("t1"), .uid = "u1"}, message,
                             {.now = core::DateTime::now()}, theme, 600);
  QImage image(600, row.height(), QImage::Format_ARGB32);
  image.fill(theme.scheme.surface);
  QPainter painter(&image);
  row.paint(painter, QPointF(0, 0));
  painter.end();

  QRect chip;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (row.hitAt(QPointF(x, y)).kind == RowHit::Kind::reaction) chip |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(chip.isEmpty());
  // The emoji stands at the chip's start, before its count.
  int yellow = 0;
  for (int y = chip.top(); y <= chip.bottom(); ++y) {
    for (int x = chip.left(); x < chip.left() + 30; ++x) {
      const QColor pixel(image.pixel(x, y));
      yellow += pixel.hsvHue() >= 30 && pixel.hsvHue() <= 60 && pixel.hsvSaturationF() > 0.5;
    }
  }
  EXPECT_GT(yellow, 20) << "the thumbs-up is drawn in the emoji font's colours";
}

}  // namespace
}  // namespace qv::chat
