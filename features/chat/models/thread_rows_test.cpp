// How a message's text is cut into links and mentions, where days and
// groups begin, and the seen-by and typing texts and widths.
#include <gtest/gtest.h>

#include "core/formatting/date_format.h"
#include "features/chat/models/message_text.h"
#include "features/chat/models/thread_rows.h"

namespace qv::chat {
namespace {

using Kind = TextPart::Kind;

// "plain|@mention|[link]" for short expectations.
QString shape(const std::vector<TextPart>& parts) {
  // A mention is printed as its name in angle brackets, without the "@", and a link as the text
  // shown. The opened address is not printed, so it needs a check of its own.
  QStringList out;
  for (const TextPart& part : parts)
    out << (part.kind == Kind::link      ? "[" + part.text + "]"
            : part.kind == Kind::mention ? "<" + part.name + ">"
                                         : part.text);
  return out.join('|');
}

// Runs through messageTextParts, so the table covers the link pass as well. In "@Sam Leeds" the
// longer name is tried first, fails on the "d" after it, and the match falls back to "Sam".
// "@Sam_x" still matches because the underscore is neither an ASCII letter nor a digit. "@JxR"
// stays text because the periods in a name are escaped.
TEST(MessageTextParts, MentionsOfTheThreadsPeople) {
  const QStringList samAndLee{"Sam", "Sam Lee"};
  const struct {
    QString text;
    QStringList names;
    QString parts;
  } cases[] = {
      {"hi @Sam Lee!", samAndLee, "hi |<Sam Lee>|!"},
      {"@Sam Leeds", samAndLee, "<Sam>| Leeds"},
      {"@Samuel", {"Sam"}, "@Samuel"},
      {"@Sam's", {"Sam"}, "<Sam>|'s"},
      {"@Sam_x", {"Sam"}, "<Sam>|_x"},
      {"@sam", {"Sam"}, "@sam"},
      {"joe@Sam", {"Sam"}, "joe|<Sam>"},
      {"@J.R. (Jr) and @JxR", {"J.R. (Jr)"}, "<J.R. (Jr)>| and @JxR"},
      {"no one @Sam", {}, "no one @Sam"},
      {"see https://x.com/@Sam now", {"Sam"}, "see |[https://x.com/@Sam]| now"},
  };
  for (const auto& c : cases) EXPECT_EQ(shape(messageTextParts(c.text, c.names)), c.parts) << c.text.toStdString();
}

TEST(LinkParts, AddressesAsWrittenWithTheFinalPeriodOutside) {
  EXPECT_EQ(shape(linkParts("Map: https://maps.example/park. See you")), "Map: |[https://maps.example/park]|. See you");
  EXPECT_EQ(shape(linkParts("(www.example.com)")), "(|[www.example.com]|)");
  // The link is part 0, as no empty plain run is put before it. The scheme is added to the address
  // opened, while the text stays as written.
  EXPECT_EQ(linkParts("www.example.com")[0].address, "https://www.example.com");
  EXPECT_EQ(shape(linkParts("https://en.example/Foo_(bar)")), "[https://en.example/Foo_(bar)]");
  EXPECT_EQ(shape(linkParts("javascript:alert(1) ftp://x.y")), "javascript:alert(1) ftp://x.y")
      << "other schemes stay text";
  EXPECT_TRUE(linkParts("").empty());
}

TEST(MessageRowPlan, DaysAndGroups) {
  // Built as local times, since day breaks are judged by the local day.
  const auto at = [](int day, int hour, int minute) { return core::DateTime::local(2026, 3, day, hour, minute); };
  const Message lateBob{.senderUid = "bob", .createdAt = at(7, 23, 59)};
  const Message earlyBob{.senderUid = "bob", .createdAt = at(8, 0, 1)};
  const Message laterBob{.senderUid = "bob", .createdAt = at(8, 0, 5)};
  const Message cy{.senderUid = "cy", .createdAt = at(8, 0, 6)};
  EXPECT_EQ(messageRowPlan(lateBob, nullptr), (MessageRowPlan{true, true})) << "the oldest loaded one";
  // Same sender and two minutes apart: the change of day alone starts the group.
  EXPECT_EQ(messageRowPlan(earlyBob, &lateBob), (MessageRowPlan{true, true})) << "across midnight";
  EXPECT_EQ(messageRowPlan(laterBob, &earlyBob), (MessageRowPlan{false, false}));
  // Same day and one minute apart: the change of sender alone starts the group.
  EXPECT_EQ(messageRowPlan(cy, &laterBob), (MessageRowPlan{false, true}));

  const core::DateTime now = at(8, 12, 0);
  EXPECT_EQ(messageDayLabel(at(8, 1, 0), now), "TODAY");
  EXPECT_EQ(messageDayLabel(at(7, 1, 0), now), "YESTERDAY");
  EXPECT_EQ(messageDayLabel(at(9, 1, 0), now), core::formatWeekdayMonthDayUpper(at(9, 1, 0))) << "never TOMORROW";
  EXPECT_EQ(messageDayLabel(at(2, 1, 0), now), "MON, MAR 2");
}

TEST(SeenBy, WhoSawAndInWhichOrderTheSheetListsThem) {
  const auto at = [](int minute) { return core::DateTime::local(2026, 3, 8, 10, minute); };
  const std::vector<ChatReader> readers{{.uid = "a", .readAt = at(5)},
                                        {.uid = "b", .readAt = at(9)},
                                        {.uid = "c", .readAt = at(1)},
                                        {.uid = "d"},
                                        {.uid = "e", .readAt = at(20)}};
  // With the message at 10:05, "a" (10:05), "b" (10:09) and "e" (10:20) pass, "c" (10:01) is too
  // early and "d" has no read time.
  const std::vector<ChatReader> seen = seenReaders(readers, at(5));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].uid, "a") << "read at exactly the message's time";
  QStringList order;
  for (const ChatReader& r : seenBySheetEntries(seen, readers)) order << r.uid;
  // By read time 20, 9, 5, then "d", who has none. The input has "a" before "b" and "e", so the
  // order shows the sort at work.
  EXPECT_EQ(order, (QStringList{"e", "b", "a", "d"})) << "c read an older message: in neither part";
  EXPECT_EQ(seenLabel(at(9), at(30)), "Seen 10:09 AM");
  EXPECT_EQ(seenLabel(core::DateTime::local(2026, 3, 7, 10, 0), at(30)), "Seen Sat, Mar 7");
  // Four avatars and no chip: 3 * 11 + 16.
  EXPECT_EQ(seenAvatarsWidth(4), 49);
  // Four avatars and a chip: 4 * 11 + 16, the same for any count past four.
  EXPECT_EQ(seenAvatarsWidth(6), 60);
  EXPECT_EQ(seenAvatarsWidth(0), 0);
  // Three avatars and a chip: 3 * 12 + 18. The next case has no chip: 1 * 12 + 18.
  EXPECT_EQ(typingAvatarsWidth(3, 1), 54);
  EXPECT_EQ(typingAvatarsWidth(2, 0), 30);
}

TEST(TypingText, NamesOneTwoThreeOrMore) {
  // std::nullopt stands for a typist without a display name. They can share one uid because
  // typingText doesn't look at it.
  const auto typing = [](std::vector<std::optional<QString>> names) {
    std::vector<TypingStatus> statuses;
    for (auto& name : names) statuses.push_back({.uid = "u", .displayName = name});
    return typingText(statuses);
  };
  EXPECT_EQ(typing({}), "");
  EXPECT_EQ(typing({std::nullopt}), "Someone is typing");
  EXPECT_EQ(typing({"Bob", "Cy"}), "Bob and Cy are typing");
  EXPECT_EQ(typing({"Bob", std::nullopt}), "Bob and someone else are typing");
  // Three is the first size past the switch: two names and 3 - 2 = 1 other, in the singular.
  EXPECT_EQ(typing({"Bob", "Cy", "Dee"}), "Bob, Cy, and 1 other are typing");
  EXPECT_EQ(typing({"Bob", "Cy", "Dee", "Eve", "Fay"}), "Bob, Cy, and 3 others are typing");
}

}  // namespace
}  // namespace qv::chat
