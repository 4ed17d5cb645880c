/*
 * Follows a preview cell from plain text to editor and back to an unflagged value, reading its
 * state through the accessors and typing through the real line edit. The text shown for blank
 * values and the length limit of the inline editor are checked separately.
 */
#include "core/ui/fields/preview_cell.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/theme/app_theme.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"

namespace qv::core::ui {
namespace {

TEST(PreviewCellTest, FlaggedOnceKeepsItsEditorWithTheNormalBorder) {
  const AppTheme theme = lightTheme();
  QStringList changes;
  PreviewCell cell(QString(), false,
                   {.hint = QStringLiteral("add a name"),
                    .onChanged = [&](const QString& text) { changes << text; },
                    .placeholder = QStringLiteral("-")});
  EXPECT_FALSE(cell.showsEditor());

  cell.setState(QString(), true);
  ASSERT_TRUE(cell.showsEditor());
  EXPECT_EQ(cell.editor()->borderColor(), theme.scheme.error);
  EXPECT_EQ(cell.editor()->lineEdit()->placeholderText(), QStringLiteral("add a name"));

  // The callback runs per key, so two letters report "A" and then "Al".
  QTest::keyClicks(cell.editor()->lineEdit(), QStringLiteral("Al"));
  EXPECT_EQ(changes, (QStringList{"A", "Al"}));
  // Plays the screen's answer to the fix: the flag clears, the editor and its text stay, and only
  // the border changes.
  cell.setState(QStringLiteral("Al"), false);
  ASSERT_TRUE(cell.showsEditor());
  EXPECT_EQ(cell.editor()->text(), QStringLiteral("Al"));
  EXPECT_EQ(cell.editor()->borderColor(), theme.pav.ruleStrong);
}

TEST(PreviewCellTest, BlankValueShowsThePlaceholder) {
  PreviewCell blank(QStringLiteral("   "), false, {.placeholder = QStringLiteral("-")});
  EXPECT_EQ(blank.shownText(), QStringLiteral("-"));
  PreviewCell value(QStringLiteral(" Sam "), false, {.placeholder = QStringLiteral("-")});
  EXPECT_EQ(value.shownText(), QStringLiteral(" Sam "));
}

TEST(ImportCellFieldTest, AcceptsAtMost240Characters) {
  // Starts one short of the limit, so "b" still fits while "c" and "d" are dropped.
  ImportCellField field({.text = QString(239, QLatin1Char('a'))});
  QTest::keyClicks(field.lineEdit(), QStringLiteral("bcd"));
  EXPECT_EQ(field.text(), QString(239, QLatin1Char('a')) + QStringLiteral("b"));
}

}  // namespace
}  // namespace qv::core::ui
