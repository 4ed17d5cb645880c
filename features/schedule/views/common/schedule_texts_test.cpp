// The schedule's wordings, the month grid's days and the RSVP control's
// answers: plain values, no database.
#include <gtest/gtest.h>

#include "features/schedule/views/common/month_grid.h"
#include "features/schedule/views/common/rsvp_control.h"
#include "features/schedule/views/common/schedule_texts.h"

namespace qv::schedule {
namespace {

using core::DateTime;

// Sets just the start time, the one field the agenda header reads.
ScheduleRow rowOn(const DateTime& start) { return ScheduleRow{.event = TeamEvent{.startTime = start}}; }

TEST(ScheduleTextsTest, DateLinesAndTags) {
  // Built from local time and formatted in local time, so the expected texts hold in whatever zone
  // the test runs.
  const DateTime saturday = DateTime::local(2026, 3, 7, 19, 30);
  EXPECT_EQ(formatEventDateLine(saturday, QString("Field 2")), QStringLiteral("Sat, Mar 7 · 7:30 PM · Field 2"));
  // A location that is set but empty must read the same as one that is not set, which the next
  // line checks.
  EXPECT_EQ(formatEventDateLine(saturday, QString()), QStringLiteral("Sat, Mar 7 · 7:30 PM"));
  EXPECT_EQ(formatEventDateLine(saturday, std::nullopt), QStringLiteral("Sat, Mar 7 · 7:30 PM"));
  EXPECT_EQ(formatWeekdayUpper(saturday), QStringLiteral("SAT"));
  EXPECT_EQ(formatWeekdayNumericUpper(saturday), QStringLiteral("SAT 03/07"));
  EXPECT_EQ(splitTimeOfDay(saturday), (std::pair<QString, QString>("7:30", "PM")));

  const TeamEvent game{.type = EventType::game, .homeAway = HomeAway::away, .jersey = JerseyShade::dark};
  EXPECT_EQ(eventSideTags(game), (QStringList{"Away", "Dark jerseys"}));
  EXPECT_EQ(eventTypeLine(game), QStringLiteral("GAME · AWAY · DARK JERSEYS"));
  // With neither side tag set, the type stands alone without a separator.
  EXPECT_EQ(eventTypeLine(TeamEvent{.type = EventType::pickup}), QStringLiteral("PICKUP"));
}

TEST(ScheduleTextsTest, ALeagueResultAsTheTeamSeesIt) {
  const auto scored = [](std::optional<int> own, std::optional<int> their) {
    return TeamEvent{.type = EventType::game, .teamScore = own, .opponentScore = their};
  };
  EXPECT_EQ(gameResultText(scored(3, 1)), QStringLiteral("W 3 – 1"));
  EXPECT_EQ(gameResultText(scored(0, 2)), QStringLiteral("L 0 – 2"));
  EXPECT_EQ(gameResultText(scored(2, 2)), QStringLiteral("T 2 – 2"));
  // Zeros are recorded scores and must not be taken for missing ones.
  EXPECT_EQ(gameResultText(scored(0, 0)), QStringLiteral("T 0 – 0"));
  EXPECT_EQ(gameResultText(scored(std::nullopt, std::nullopt)), QString()) << "no result yet";
  // Half a result shows nothing, rather than a score against an assumed 0.
  EXPECT_EQ(gameResultText(scored(3, std::nullopt)), QString());
}

TEST(ScheduleTextsTest, AttendanceSummaries) {
  // The tallies list in, maybe, out and no reply, in that order. The cases cover an empty roster,
  // zero counts left out in the middle and at the end, and "0 in" kept when nobody has accepted.
  const struct {
    RsvpTally tally;
    const char* summary;
  } cases[] = {
      {{0, 0, 0, 0}, "Nobody on the roster yet."},
      {{4, 0, 1, 0}, "4 in, 1 out."},
      {{0, 0, 0, 7}, "0 in, 7 still to answer."},
      {{5, 2, 0, 3}, "5 in, 2 maybe, 3 still to answer."},
  };
  // The summaries are plain char literals, so they are decoded as UTF-8 before the comparison.
  for (const auto& c : cases) EXPECT_EQ(attendanceSummary(c.tally), QString::fromUtf8(c.summary));
  EXPECT_EQ(remindLabel(3), QStringLiteral("Remind 3 unanswered"));
  EXPECT_EQ(eventCountText(1), QStringLiteral("1 event"));
  // Zero takes the plural.
  EXPECT_EQ(eventCountText(0), QStringLiteral("0 events"));
}

TEST(ScheduleTextsTest, TheAgendaHeaderAndDimming) {
  const DateTime now = DateTime::local(2026, 3, 10, 9);
  // The second row lies on the last evening of March, the edge of what still counts as this month.
  EXPECT_EQ(agendaSectionTitle({rowOn(DateTime::local(2026, 3, 12, 9)), rowOn(DateTime::local(2026, 3, 31, 23))}, now),
            QStringLiteral("Later this month"));
  // One row in April is enough to change the header, although the first is in March.
  EXPECT_EQ(agendaSectionTitle({rowOn(DateTime::local(2026, 3, 12, 9)), rowOn(DateTime::local(2026, 4, 1, 9))}, now),
            QStringLiteral("What's next"));
  // The same month a year later, which a comparison of months alone would let through.
  EXPECT_EQ(agendaSectionTitle({rowOn(DateTime::local(2027, 3, 12, 9))}, now), QStringLiteral("What's next"));
  // 14 days and 14 hours after now, yet still 14 calendar days, so the row is not dimmed.
  EXPECT_FALSE(isDimmedInAgenda(DateTime::local(2026, 3, 24, 23), now));  // 14 days away
  // Just an hour later than the case above, but past midnight and so on day 15.
  EXPECT_TRUE(isDimmedInAgenda(DateTime::local(2026, 3, 25, 0), now));    // 15
}

TEST(MonthGridTest, WholeWeeksFromMonday) {
  // February 2027 starts on a Monday and has 28 days.
  const MonthGrid february = monthGridOf(QDate(2027, 2, 14));
  EXPECT_EQ(february.weeks, 4);
  EXPECT_EQ(february.start, QDate(2027, 2, 1));
  // March 2026 has 31 days and starts on a Sunday.
  const MonthGrid march = monthGridOf(QDate(2026, 3, 1));
  // The longest case: six days of February before a Sunday the first, then 31 days, make 37, which
  // need six weeks.
  EXPECT_EQ(march.weeks, 6);
  // Sunday is weekday 7, so the start lies six days before 1 March.
  EXPECT_EQ(march.start, QDate(2026, 2, 23));
  // Six weeks are 42 days, so the last one is 41 days after 23 February.
  EXPECT_EQ(march.days.back(), QDate(2026, 4, 5));
  // The clock changes on 8 March 2026 in much of the world: every date still shows once, in order.
  for (size_t i = 1; i < march.days.size(); ++i) EXPECT_EQ(march.days[i - 1].addDays(1), march.days[i]);
  // January steps back into the year before; the next line crosses the other way.
  EXPECT_EQ(previousMonth(QDate(2026, 1, 1)), QDate(2025, 12, 1));
  // The 15th is dropped: the result is the first of the month, whatever day goes in.
  EXPECT_EQ(nextMonth(QDate(2026, 12, 15)), QDate(2027, 1, 1));
}

TEST(RsvpControlTest, TheLabelMatrix) {
  using enum RsvpPartLook;
  // Compares labels alone where the looks and icons are not the point.
  const auto texts = [](const std::vector<RsvpPart>& parts) {
    QStringList shown;
    for (const RsvpPart& part : parts) shown << part.text;
    return shown;
  };
  const QString youreIn = QStringLiteral("You're in");
  EXPECT_EQ(texts(rsvpParts(std::nullopt, RsvpControlVariant::pillAndCircles, youreIn)),
            (QStringList{"I'm in", "Can't", "Maybe"}));
  EXPECT_EQ(texts(rsvpParts(std::nullopt, RsvpControlVariant::pillAndCircles, "In")),
            (QStringList{"In", "Can't", "Maybe"}));
  EXPECT_EQ(rsvpParts(RsvpStatus::going, RsvpControlVariant::pillAndCircles, youreIn),
            (std::vector<RsvpPart>{{RsvpStatus::going, youreIn, "check_circle", filledPill},
                                   {RsvpStatus::notGoing, "Can't", "close", iconCircle},
                                   {RsvpStatus::maybe, "Maybe", "help", iconCircle}}));
  // The pill moves to the front and going follows as a circle. Its text stays "You're in" although
  // the answer is now no, because the rewording applies just while there is no answer at all.
  EXPECT_EQ(rsvpParts(RsvpStatus::notGoing, RsvpControlVariant::pillAndCircles, youreIn),
            (std::vector<RsvpPart>{{RsvpStatus::notGoing, "Can't", "close", filledPill},
                                   {RsvpStatus::going, youreIn, "check_circle", iconCircle},
                                   {RsvpStatus::maybe, "Maybe", "help", iconCircle}}));
  // In the triple the order never changes: the current answer stays in its place and differs by
  // its look and its icon.
  EXPECT_EQ(rsvpParts(RsvpStatus::maybe, RsvpControlVariant::labelledTriple, youreIn),
            (std::vector<RsvpPart>{{RsvpStatus::going, youreIn, "", outlinedButton},
                                   {RsvpStatus::notGoing, "Can't", "", outlinedButton},
                                   {RsvpStatus::maybe, "Maybe", "help", primaryButton}}));
  EXPECT_EQ(answerAvailability(RsvpStatus::notGoing), core::ui::Availability::out);
}

}  // namespace
}  // namespace qv::schedule
