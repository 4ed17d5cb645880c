// The games flow's rows: dates, times, sides, jerseys, statuses, issues and the events they give.
#include "features/import/flows/games_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::importing {
namespace {

using schedule::HomeAway;
using schedule::JerseyShade;

// A QDateTime built without a time zone is in local time, which is how the expected start times
// are meant.
QDateTime at(int year, int month, int day, int hour, int minute) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

TEST(GamesFileTest, StartTimes) {
  EXPECT_EQ(gameStartTime("2026-10-04", ""), std::nullopt) << "a blank time is no time, not noon";
  EXPECT_EQ(gameStartTime("2026-10-04", "7:15 PM"), at(2026, 10, 4, 19, 15));
  // Blanks around the date are ignored, and a minute of one digit counts as it stands: "7:5" is
  // 07:05.
  EXPECT_EQ(gameStartTime(" 2026-10-04 ", "7:5"), at(2026, 10, 4, 7, 5));
  // Seconds are accepted but dropped.
  EXPECT_EQ(gameStartTime("2026-10-04", "18:30:45"), at(2026, 10, 4, 18, 30));
  EXPECT_EQ(gameStartTime("2026-10-04T09:15", "18:30"), at(2026, 10, 4, 18, 30)) << "the date's own time is ignored";
  EXPECT_EQ(gameStartTime("10/4/26", "0:00"), at(2026, 10, 4, 0, 0));
  // Hours past 23, minutes past 59, a sign, an hour of 13 with pm, a bare hour and a letter are
  // all refused, not wrapped into the next day.
  for (const char* time : {"24:00", "25:00", "12:60", "-1:30", "13:30pm", "18", "x:10"}) {
    EXPECT_EQ(gameStartTime("2026-10-04", time), std::nullopt) << time;
  }
  // A month of 13 fails in both notations; 13/4/2026 is not reread as day first.
  for (const char* date : {"", "  ", "October 4", "2026-13-01", "13/4/2026"}) {
    EXPECT_EQ(gameStartTime(date, "10:00"), std::nullopt) << date;
  }
}

TEST(GamesFileTest, SlashDates) {
  EXPECT_EQ(parseSlashDate("10/4/26"), QDate(2026, 10, 4));
  EXPECT_EQ(parseSlashDate("10/4/2026"), QDate(2026, 10, 4));
  // The day is only held to 1 to 31, not to the month's length. February 2026 has 28 days, so the
  // 30th lands two days later, on March 2.
  EXPECT_EQ(parseSlashDate("2/30/2026"), QDate(2026, 3, 2)) << "runs on into March";
  EXPECT_EQ(parseSlashDate("1/5/150"), QDate(150, 1, 5)) << "only years up to 99 gain 2000";
  // Month and day out of range on either side, too few or too many parts, and a part that is no
  // number.
  for (const char* text : {"13/4/2026", "0/4/2026", "4/32/2026", "4/0/2026", "4/4", "4/4/4/4", "a/4/2026"}) {
    EXPECT_EQ(parseSlashDate(text), std::nullopt) << text;
  }
}

// Letter case and blanks around the text don't matter, and one letter is enough. Unknown text
// gives nullopt, as blank text does; the rows tell the two apart later.
TEST(GamesFileTest, SidesAndJerseys) {
  EXPECT_EQ(parseHomeAway(" H "), HomeAway::home);
  EXPECT_EQ(parseHomeAway("Away"), HomeAway::away);
  EXPECT_EQ(parseHomeAway("a"), HomeAway::away);
  EXPECT_EQ(parseHomeAway("neutral"), std::nullopt);
  EXPECT_EQ(parseHomeAway(""), std::nullopt);
  EXPECT_EQ(parseJerseyShade("White"), JerseyShade::light);
  EXPECT_EQ(parseJerseyShade("d"), JerseyShade::dark);
  EXPECT_EQ(parseJerseyShade("BLACK"), JerseyShade::dark);
  EXPECT_EQ(parseJerseyShade("navy"), std::nullopt);
}

TEST(GamesFileTest, StatusAndTheFirstIssueOfEachRow) {
  // "Home Away" in the header is read as home_away. Several rows have more than one fault, to fix
  // the order in which issues are reported. The unclosed quote takes up only its own line, so the
  // two rows after it are still read.
  const auto rows = parseGamesFile(
                        "Opponent,Date,Time,Home Away,Jersey\n"
                        "Riverside FC,2026-10-04,18:30,home,light\n"
                        ",2026-10-04,,neutral,\n"
                        "Harbor,2026-10-04,24:00,,\n"
                        "Harbor,2026-10-04,6 pm,neutral,navy\n"
                        "Harbor,2026-10-04,6 pm,,navy\n"
                        "Harbor,2026-10-04,6 pm,,\n"
                        "\"Broken,2026-10-04\n"
                        "Harbor,10/40/2026,25:00,,\n"
                        "Harbor,2026-10-04,,,\n")
                        .rows;
  ASSERT_EQ(rows.size(), 9u);
  // One entry per row. The second row lacks an opponent and a time and has an unknown side, but
  // only the opponent is reported. "neutral" comes before "navy", and 10/40/2026 before 25:00. "6
  // pm" passes although a bare "18" doesn't, and a blank side or jersey is no issue.
  const std::vector<std::optional<QString>> issues{
      std::nullopt,
      "missing - add an opponent",
      "time doesn't parse - use 7:15 PM or 19:15",
      "home_away isn't recognised - use home or away",
      "jersey isn't recognised - use light or dark",
      std::nullopt,
      "unmatched quote - fix this line in the file",
      "date doesn't parse - use YYYY-MM-DD",
      "missing - add a time like 7:15 PM or 19:15",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].issue(), issues[i]) << "line " << rows[i].line;
    // The status follows from the issue: a row is ready exactly when it has none.
    EXPECT_EQ(rows[i].status(), issues[i] ? ImportRowStatus::needsFix : ImportRowStatus::ready);
  }
  EXPECT_EQ(rows[0].location, std::nullopt) << "no location column";
  EXPECT_EQ(rows[6].line, 8);
}

TEST(GamesFileTest, AReadyRowBecomesAGame) {
  // Using the template itself also proves that the file offered for download can be imported.
  const auto rows = parseGamesFile(kGamesTemplateText).rows;
  ASSERT_EQ(rows.size(), 2u);
  const core::DateTime now = core::DateTime::local(2026, 9, 1, 8, 0);
  const schedule::TeamEvent first = gameRowToEvent(rows[0], now, "coach");
  // The event has no id yet; the repository gives it one when writing.
  EXPECT_EQ(first.id, std::nullopt);
  EXPECT_EQ(first.type, schedule::EventType::game);
  EXPECT_EQ(first.title, "Riverside FC");
  EXPECT_EQ(first.startTime, core::DateTime::local(2026, 10, 4, 18, 30));
  EXPECT_EQ(first.location, "Field 2");
  EXPECT_EQ(first.notes, "Arrive 20 minutes early");
  EXPECT_EQ(first.homeAway, HomeAway::home);
  EXPECT_EQ(first.jersey, JerseyShade::light);
  EXPECT_EQ(first.createdBy, "coach");
  EXPECT_EQ(first.createdAt, now);
  const schedule::TeamEvent second = gameRowToEvent(rows[1], now, "coach");
  // The notes column exists, so the row holds an empty text; turning it into an event makes that
  // nullopt.
  EXPECT_EQ(second.notes, std::nullopt) << "a blank note is none";
  EXPECT_EQ(second.jersey, JerseyShade::dark);
  EXPECT_EQ(second.endTime, std::nullopt);
}

}  // namespace
}  // namespace qv::importing
