/*
 * Drives the height formatter key by key, checks the inch conversions both ways, then the
 * digits-only formatter. Each shown text is fed back as the start of the next edit, so a step
 * builds on the shaping before it.
 */
#include "features/teams/views/fields/height_input.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "features/teams/views/fields/digits_only_formatter.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

using core::ui::EditValue;

EditValue at(const QString& text) { return EditValue{text, int(text.size()), int(text.size())}; }

// Types (or, with "<", deletes at the end) one key after another through
// the formatter, as the field does, and gives each shown text.
QStringList typed(const QStringList& keys) {
  const HeightInputFormatter formatter;
  EditValue shown;
  QStringList texts;
  for (const QString& key : keys) {
    // Keys land after the marks already shown: a second 1 makes 5'1"1, which the formatter
    // reshapes to 5'11".
    const QString next = key == QLatin1String("<") ? shown.text.chopped(1) : shown.text + key;
    shown = formatter.format(shown, at(next));
    EXPECT_EQ(shown.cursor, shown.text.size());
    texts << shown.text;
  }
  return texts;
}

TEST(HeightInputTest, TypingShapesFeetAndInches) {
  EXPECT_EQ(typed({"5", "1", "1"}), (QStringList{"5'", "5'1\"", "5'11\""}));
  EXPECT_EQ(typed({"5", "1", "2"}), (QStringList{"5'", "5'1\"", "5'1\""}));
  // 09 stays because it is not above 11; the fourth digit falls to the limit of three.
  EXPECT_EQ(typed({"6", "0", "9", "9"}), (QStringList{"6'", "6'0\"", "6'09\"", "6'09\""}));
  EXPECT_EQ(typed({"a"}), (QStringList{""}));
}

TEST(HeightInputTest, DeletingAMarkDeletesTheDigitBeforeIt) {
  // Cutting 5' leaves 5, the same digit as before, so the 5 goes too.
  EXPECT_EQ(typed({"5", "<"}), (QStringList{"5'", ""}));
  EXPECT_EQ(typed({"5", "1", "1", "<"}), (QStringList{"5'", "5'1\"", "5'11\"", "5'1\""}));
}

TEST(HeightInputTest, FormatsAndParsesInches) {
  EXPECT_EQ(formatHeightInches(71), "5'11\"");
  EXPECT_EQ(formatHeightInches(72), "6'0\"");
  EXPECT_EQ(formatHeightInches(std::nullopt), "");
  EXPECT_EQ(parseHeightInches("6'0\""), 72);
  EXPECT_EQ(parseHeightInches("5'"), 60);
  EXPECT_EQ(parseHeightInches("5'11\""), 71);
  EXPECT_EQ(parseHeightInches(""), std::nullopt);
  // Marks alone hold no digit, which means no height rather than 0.
  EXPECT_EQ(parseHeightInches("'\""), std::nullopt);
}

TEST(DigitsOnlyFormatterTest, KeepsDigitsAndTheCaretAfterThem) {
  const DigitsOnlyFormatter formatter;
  EXPECT_EQ(formatter.format(at("1"), at("12")), at("12"));
  const EditValue pasted{"1-2a", 3, 3};
  EXPECT_EQ(formatter.format(at("1"), pasted), (EditValue{"12", 2, 2}));
}

}  // namespace
}  // namespace qv::teams
