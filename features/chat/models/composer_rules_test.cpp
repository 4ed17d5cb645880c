// The composer's text rules, the message menu, the emoji sheet's pick, the
// typing filter and which links open.
#include <gtest/gtest.h>

#include "features/chat/models/chat_links.h"
#include "features/chat/models/composer_text.h"
#include "features/chat/models/message_menu.h"
#include "features/chat/models/typing_filter.h"

namespace qv::chat {
namespace {

// The cursor counts UTF-16 units from the start of the text. In "hi @sam" a cursor at 6 leaves "hi
// @sa", so the query is "sa". The text "hi @sa" has 6 units, so 6 is the last valid cursor and 7
// gives none.
TEST(MentionQuery, IsTheTextAfterTheLastAtUpToTheCursor) {
  const struct {
    QString text;
    std::optional<int> cursor;
    std::optional<QString> query;
  } cases[] = {
      {"hi @sa", 6, "sa"},
      {"hi @", 4, ""},
      {"joe@sa", 6, "sa"},                 // no condition on what precedes the "@"
      {"hi @sa there", 12, std::nullopt},  // a space since the "@"
      {"hi @sa\nx", 8, std::nullopt},
      {"hi @sam", 6, "sa"},  // only up to the cursor
      {"no at", 5, std::nullopt},
      {"hi @sa", std::nullopt, std::nullopt},
      {"hi @sa", 7, std::nullopt},
      {"hi @sa", -1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(mentionQuery(c.text, c.cursor), c.query) << c.text.toStdString();
}

// For "sa", Sally is the user, Bob does not match and u4 has no name. The six places then go to
// the others in order, and Sasha, who matches too, comes seventh and is left out.
TEST(SuggestMentions, MatchNamesInAnyCaseWithoutTheUserAtMostSix) {
  std::vector<MentionCandidate> people{{"me", "Sally"},      {"u1", "Sam"},    {"u2", "Lisa"},  {"u3", "Bob"},
                                       {"u4", std::nullopt}, {"u5", "SABINE"}, {"u6", "Osaka"}, {"u7", "Isabel"},
                                       {"u8", "Tessa"},      {"u9", "Sasha"}};
  const auto names = [](const std::vector<MentionCandidate>& offered) {
    QStringList list;
    // The name can be read directly because candidates without one are never offered.
    for (const auto& c : offered) list << *c.displayName;
    return list;
  };
  EXPECT_EQ(names(suggestMentions(people, QString("sa"), QString("me"))),
            (QStringList{"Sam", "Lisa", "SABINE", "Osaka", "Isabel", "Tessa"}));
  // Every name contains the empty text, so Bob is offered here too; the candidate without a name
  // is still skipped.
  EXPECT_EQ(suggestMentions(people, QString(""), QString("me")).size(), 6u) << "an empty query offers the first six";
  EXPECT_TRUE(suggestMentions(people, std::nullopt, QString("me")).empty());
}

TEST(InsertMention, ReplacesTheAtAndTheTypedLettersAndMovesTheCursorPastTheSpace) {
  // The "@" stands at 4 and "@Sam Lee " has 9 units, so the cursor lands at 13. The space that
  // followed the typed letters is kept, hence the two spaces in the expected text.
  const auto inserted = insertMention("hey @sa and", 7, "Sam Lee");
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->text, "hey @Sam Lee  and");
  EXPECT_EQ(inserted->cursor, 13);
  EXPECT_FALSE(insertMention("no at", 3, "Sam"));
  EXPECT_FALSE(insertMention("@sa", 9, "Sam"));
}

TEST(MentionPicks, OnlyPickedNamesStillInTheTextAreMentioned) {
  MentionPicks picks;
  picks.add("Sam Lee", "u1");
  picks.add("Bob", "u2");
  // The repeated name keeps its first place and only its uid changes, so u3 is expected ahead of
  // u2.
  picks.add("Sam Lee", "u3");  // picked again: the later uid
  EXPECT_EQ(picks.mentionedUidsOf("@Sam Lee and @Bob"), (QList<QString>{"u3", "u2"}));
  EXPECT_EQ(picks.mentionedUidsOf("@sam lee and Bob"), QList<QString>{}) << "exact case, and the @ is needed";
  EXPECT_EQ(picks.mentionedUidsOf("typed by hand: @Cy"), QList<QString>{});
}

TEST(ReplySnippet, CutsPast120CodeUnitsWithAnEllipsis) {
  EXPECT_EQ(replySnippet(QString(120, 'a')), QString(120, 'a'));
  // The ellipsis is added on top of the limit, so a cut snippet has 121 units.
  EXPECT_EQ(replySnippet(QString(200, 'b')), QString(120, 'b') + QChar(0x2026));
}

// The rows differ in who sent the message and in the two rights. Pinning follows canPin even for
// the user's own message, while canDeleteOthers adds remove to someone else's message but never
// edit.
TEST(MessageMenuPlan, WhoSeesWhichAction) {
  using A = MessageMenuAction;
  const Message mine{.senderUid = "me"};
  const Message theirs{.senderUid = "them"};
  const Message pinned{.senderUid = "them", .pinned = true};
  const struct {
    const char* who;
    const Message& message;
    bool canPin;
    bool canDeleteOthers;
    std::vector<A> actions;
  } cases[] = {
      {"player, own", mine, false, false, {A::reply, A::copy, A::edit, A::remove}},
      {"player, other's", theirs, false, false, {A::reply, A::copy, A::report}},
      {"captain, other's", theirs, true, false, {A::reply, A::copy, A::pin, A::report}},
      {"coach, other's pinned", pinned, true, true, {A::reply, A::copy, A::unpin, A::remove, A::report}},
      {"conversation, own", mine, true, false, {A::reply, A::copy, A::pin, A::edit, A::remove}},
      {"conversation, other's", theirs, true, false, {A::reply, A::copy, A::pin, A::report}},
  };
  for (const auto& c : cases) {
    const MessageMenuPlan plan = messageMenuPlan(c.message, QString("me"), c.canPin, c.canDeleteOthers);
    EXPECT_EQ(plan.actions, c.actions) << c.who;
    EXPECT_TRUE(plan.reactionsEnabled);
  }
  // The message's sender is "me", but without a uid nothing counts as the user's own, so edit and
  // remove disappear.
  const MessageMenuPlan signedOut = messageMenuPlan(mine, std::nullopt, false, false);
  EXPECT_FALSE(signedOut.reactionsEnabled);
  EXPECT_EQ(signedOut.actions, (std::vector<A>{A::reply, A::copy, A::report})) << "report is still offered";
  EXPECT_EQ(quickReactions().size(), 6u);
  // The heart is two code points, the second a variation selector. Reactions are stored under the
  // emoji's exact text, so a heart without the selector would be a different key.
  EXPECT_EQ(quickReactions()[3], QString::fromUtf8("\u2764\uFE0F"));
}

TEST(FirstReaction, TakesTheFirstWholeCharacterAndWaitsOnABlank) {
  // Three emoji held together by two zero-width joiners: 8 UTF-16 units that must come back as one
  // character.
  const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
  EXPECT_EQ(firstReaction(family + "x"), family) << "a joined emoji stays whole";
  EXPECT_EQ(firstReaction("abc"), "a");
  for (const char* harmless : {".", "*", "["}) EXPECT_EQ(firstReaction(harmless), QString(harmless));
  // Only the first character is looked at, so a leading space gives none even though a letter
  // follows.
  EXPECT_EQ(firstReaction(" a"), std::nullopt);
  EXPECT_EQ(firstReaction(""), std::nullopt);
}

TEST(ActiveTypists, ShowOthersRefreshedWithinEightSeconds) {
  const core::DateTime now = core::DateTime::fromMicrosecondsSinceEpoch(100'000'000);
  const auto at = [&](std::int64_t microsAgo) {
    return core::DateTime::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() - microsAgo);
  };
  // The entry for "b" is exactly 8 seconds old and the one for "c" a single microsecond older,
  // which pins the limit as inclusive. The order is deliberately not by age.
  const std::vector<TypingStatus> statuses{{.uid = "b", .updatedAt = at(8'000'000)},
                                           {.uid = "me", .updatedAt = at(0)},
                                           {.uid = "c", .updatedAt = at(8'000'001)},
                                           {.uid = "a", .updatedAt = at(10)}};
  const std::vector<TypingStatus> shown = activeTypists(statuses, QString("me"), now);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].uid, "b") << "exactly 8 s still shows, in the input's order";
  EXPECT_EQ(shown[1].uid, "a");
  // The three are b, me and a; c stays out because of its age.
  EXPECT_EQ(activeTypists(statuses, std::nullopt, now).size(), 3u) << "with no user nothing is dropped";
}

TEST(OpenableLink, OnlyHttpAndHttps) {
  EXPECT_TRUE(openableLink("https://example.com/a?b=c"));
  EXPECT_TRUE(openableLink("HTTP://example.com"));
  for (const char* refused :
       {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "mailto:a@b.c", "not a link", "https://", ""})
    EXPECT_FALSE(openableLink(refused)) << refused;
}

}  // namespace
}  // namespace qv::chat
