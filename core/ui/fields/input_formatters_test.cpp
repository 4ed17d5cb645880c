/*
 * Checks the formatters first as plain functions on pairs of values, then through real editors fed
 * with simulated keys. The direct tests compare cursor positions as well as text, since a refused
 * edit must put both back. The last test creates widgets, so a QApplication has to exist before it
 * runs.
 */
#include "core/ui/fields/input_formatters.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/ui/fields/formatted_editing.h"

namespace qv::core::ui {
namespace {

TEST(MaxLinesFormatterTest, RefusesTheWholeEditPastTheLimit) {
  const MaxLinesFormatter formatter(8);
  const QString eight = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8");
  // Eight digits and seven line breaks make 15 units, so the cursor is at the end.
  const EditValue before{eight, 15, 15};
  // The extra line break would make nine lines, so the old value comes back with its cursor at 15,
  // not 16.
  EXPECT_EQ(formatter.format(before, {eight + "\n", 16, 16}), before);
  EXPECT_EQ(formatter.format(before, {eight + "x", 16, 16}).text, eight + "x");
  // Deleting a line break is always accepted.
  const EditValue joined{QStringLiteral("1\n2\n3\n4\n5\n6\n78"), 14, 14};
  EXPECT_EQ(formatter.format(before, joined), joined);
  // A paste of several lines is refused as a whole.
  const EditValue three{QStringLiteral("a\nb\nc"), 5, 5};
  EXPECT_EQ(MaxLinesFormatter(2).format({"a", 1, 1}, three).text, QStringLiteral("a"));
}

TEST(UpperCaseFormatterTest, CapitalsKeepTheSelection) {
  const EditValue pasted{QStringLiteral("ab12cd"), 4, 4};
  EXPECT_EQ(UpperCaseFormatter().format({"ab", 2, 2}, pasted), (EditValue{QStringLiteral("AB12CD"), 4, 4}));
}

TEST(LengthLimitFormatterTest, TypingAtTheLimitIsIgnoredAndPastesAreCut) {
  const LengthLimitFormatter limit(5);
  const EditValue full{QStringLiteral("abcde"), 2, 2};
  // The text already has five characters and no selection, so the X is dropped and the cursor
  // returns to 2; a cut would have given abXcd.
  EXPECT_EQ(limit.format(full, {QStringLiteral("abXcde"), 3, 3}), full);
  EXPECT_EQ(limit.format({"ab", 2, 2}, {QStringLiteral("ab1234567"), 9, 9}),
            (EditValue{QStringLiteral("ab123"), 5, 5}));
  // A flag emoji is two code points, four UTF-16 units, one character.
  const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
  EXPECT_EQ(characterCount(QStringLiteral("abcd") + flag), 5);
  // The proposal is nine UTF-16 units but six characters. The cut falls after the fifth, at unit
  // 8, and leaves the flag whole.
  EXPECT_EQ(limit.format({}, {QStringLiteral("abcd") + flag + "z", 9, 9}).text, QStringLiteral("abcd") + flag);
}

TEST(FormattedEditingTest, LineEditAndPlainTextEditApplyTheFormatters) {
  QLineEdit line;
  // The order matters to neither result here, but each key passes through both formatters. The
  // line edit owns the object, so nothing deletes it by hand.
  new LineEditFormatting(&line, {std::make_shared<UpperCaseFormatter>(), std::make_shared<LengthLimitFormatter>(4)});
  QTest::keyClicks(&line, QStringLiteral("ab9"));
  EXPECT_EQ(line.text(), QStringLiteral("AB9"));
  // The x fills the fourth place as X; the y then finds the text at its limit and is ignored.
  QTest::keyClicks(&line, QStringLiteral("xy"));
  EXPECT_EQ(line.text(), QStringLiteral("AB9X"));
  EXPECT_EQ(line.cursorPosition(), 4);

  QPlainTextEdit plain;
  new PlainTextFormatting(&plain, {std::make_shared<MaxLinesFormatter>(2)});
  QTest::keyClicks(&plain, QStringLiteral("one"));
  QTest::keyClick(&plain, Qt::Key_Return);
  QTest::keyClicks(&plain, QStringLiteral("two"));
  QTest::keyClick(&plain, Qt::Key_Return);
  EXPECT_EQ(plain.toPlainText(), QStringLiteral("one\ntwo"));
  // The refused Return must also restore the cursor, or this character would not land at the end
  // of the second line.
  QTest::keyClicks(&plain, QStringLiteral("!"));
  EXPECT_EQ(plain.toPlainText(), QStringLiteral("one\ntwo!"));
}

}  // namespace
}  // namespace qv::core::ui
