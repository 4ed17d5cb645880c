/*
 * Runs the parser over a table of accepted spellings with their times, then over texts it must
 * refuse; each failure prints the text concerned.
 */
#include "core/time/time_of_day_parse.h"

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(TimeOfDayParse, ReadsTwelveAndTwentyFourHourTimes) {
  const std::pair<const char*, QTime> read[] = {
      {"18:30", QTime(18, 30)},   {"7:5", QTime(7, 5)},        {"18:30:45", QTime(18, 30)},
      {"6:45 PM", QTime(18, 45)}, {"6:45pm", QTime(18, 45)},   {" 6:45 p.m. ", QTime(18, 45)},
      {"7 PM", QTime(19, 0)},     {"12:15 AM", QTime(0, 15)},  {"12 pm", QTime(12, 0)},
      {"0:00", QTime(0, 0)},      {"11:59 am", QTime(11, 59)}, {"7:15 P", QTime(19, 15)},
  };
  for (const auto& [text, time] : read) EXPECT_EQ(parseTimeOfDay(QString::fromLatin1(text)), time) << text;
  // Near misses: hours valid in only one of the two notations, a bare hour, and text left over
  // after a valid time.
  for (const char* text : {"", "25:00", "24:00", "13:00 PM", "0:30 AM", "6", "6:60", "6:30:61", "noon", "6:30 XM",
                           "6:30 PM later", "-1:00", "6::30"})
    EXPECT_EQ(parseTimeOfDay(QString::fromLatin1(text)), std::nullopt) << text;
}

}  // namespace
}  // namespace qv::core
