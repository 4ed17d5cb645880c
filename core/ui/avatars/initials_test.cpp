/*
 * Checks initials and accent colours against fixed tables, so that a change in word splitting,
 * grapheme handling or hashing shows up as a changed value.
 */
#include "core/ui/avatars/initials.h"

#include <gtest/gtest.h>

namespace qv::core::ui {
namespace {

TEST(InitialsTest, FirstPerceivedCharactersOfTheFirstTwoWords) {
  // The rows cover names without words, a single word, mixed whitespace, and characters made of
  // several code units, which taking just the first unit would break.
  const struct {
    QString name;
    QString expected;
  } cases[] = {
      {"", "?"},
      {"   ", "?"},
      {"jordan", "J"},
      {"  ada   grace\thopper  ", "AG"},
      {QString::fromUtf8("\xC3\xA9lodie Martin"), QString::fromUtf8("\xC3\x89M")},
      // e + combining acute stays one character
      {QString::fromUtf8("e\xCC\x81mile zola"), QString::fromUtf8("E\xCC\x81Z")},
      {QString::fromUtf8("\xF0\x9F\x8F\x80 Hoops"), QString::fromUtf8("\xF0\x9F\x8F\x80H")},
      {QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD team"),
       QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDT")},
  };
  // The name is streamed so that a failure tells which row it came from.
  for (const auto& c : cases) EXPECT_EQ(initialsOf(c.name), c.expected) << c.name.toStdString();
}

TEST(InitialsTest, AccentColoursAreFixedAcrossProcesses) {
  // Values computed once; a per-process seeded hash would move them.
  EXPECT_EQ(accentFor(""), QColor(0x10B981));
  const struct {
    QString name;
    QRgb expected;
  } cases[] = {
      {"Riverside Rovers", 0xFF2F6FED},
      {"Ada Lovelace", 0xFF10B981},
      {"a", 0xFF2F6FED},
  };
  for (const auto& c : cases) EXPECT_EQ(accentFor(c.name).rgba(), c.expected) << c.name.toStdString();
  // 468965076 modulo 5 is 1, which agrees with the second palette colour expected for "a" above.
  EXPECT_EQ(stableNameHash("a"), -468965076);
}

}  // namespace
}  // namespace qv::core::ui
