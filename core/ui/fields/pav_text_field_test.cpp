/*
 * Drives real field widgets with simulated keys, clipboard pastes and clicks, then checks what a
 * user would end up with: the stored text, the callbacks that ran, the pixels painted and the
 * geometry taken. Limits are tested by filling a field up to the edge and going one step past it.
 * Colours and caret position are read from grabbed images, so those tests size and show the field
 * first. Besides the labelled text input, the picker field and the two-field row are covered
 * through the same public accessors that screens use.
 */
#include "core/ui/fields/pav_text_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/field_pair.h"
#include "core/ui/fields/pav_picker_field.h"

namespace qv::core::ui {
namespace {

// Goes through editor(), so the same helper serves one-line and multi-line fields. Key events meet
// the limits and formatters as a user's typing does, which makes the text read back afterwards the
// filtered one.
void typeInto(PavTextField& field, const QString& text) { QTest::keyClicks(field.editor(), text); }

// Each row leaves out what it does not test, so the default for that kind of field applies. The
// last row sets both maxLines and maxLength: the given 80 must win over the multi-line default of
// 500.
TEST(PavTextFieldTest, DefaultLimitsFollowTheKindOfField) {
  struct Case {
    const char* name;
    PavTextFieldOptions options;
    int limit;
  };
  const Case cases[] = {
      {"single line", {}, 120},
      {"email", {.keyboardType = PavKeyboardType::emailAddress}, 254},
      {"password", {.obscured = true}, 254},
      {"multi-line", {.maxLines = 5}, 500},
      {"given", {.maxLines = 5, .maxLength = 80}, 80},
  };
  for (const Case& c : cases) {
    PavTextField field(QStringLiteral("Name"), c.options);
    EXPECT_EQ(field.maxLength(), c.limit) << c.name;
    // Fills the field exactly to its limit, then types one more letter of another kind. A limit
    // one too high would leave a trailing "b", one too low a shorter run of "a", so the comparison
    // catches both.
    typeInto(field, QString(c.limit, QLatin1Char('a')));
    typeInto(field, QStringLiteral("b"));
    EXPECT_EQ(field.text(), QString(c.limit, QLatin1Char('a'))) << c.name;
  }
}

// A view lays out (and so polishes) what it builds before it is placed in
// the window: the text typed must still take the colours of the theme the
// field ends up shown in, not those of no theme.
TEST(PavTextFieldTest, TextTakesTheThemeOfTheWindowItIsShownIn) {
  for (const PavFieldScale scale : {PavFieldScale::body, PavFieldScale::display}) {
    // Made without a parent and handed to the scope further down. The scope deletes it, and the
    // field inside it, when each round of the loop ends.
    auto* content = new QWidget;
    auto* field = new PavTextField(QStringLiteral("Team name"), {.scale = scale});
    field->setParent(content);
    content->ensurePolished();
    field->ensurePolished();
    (void)content->sizeHint();
    // Must come after the polish above: a scope that already surrounded the content would give the
    // right colours from the start, and the late change of theme would go untested.
    ThemeScope scope(darkTheme());
    content->setParent(&scope);
    scope.show();
    EXPECT_EQ(field->editor()->palette().color(QPalette::Text), darkTheme().scheme.onSurface)
        << static_cast<int>(scale);
  }
}

// Pasting arrives as one insertion rather than key by key. Of the 16 characters on the clipboard
// the first ten stay, so an oversized paste is shortened, not refused.
TEST(PavTextFieldTest, PasteIsCutToTheLimit) {
  PavTextField field(QStringLiteral("Title"), {.maxLength = 10});
  QApplication::clipboard()->setText(QStringLiteral("0123456789abcdef"));
  field.lineEdit()->paste();
  EXPECT_EQ(field.text(), QStringLiteral("0123456789"));
}

TEST(PavTextFieldTest, MultiLineFieldStopsAtTwelveLines) {
  PavTextField field(QStringLiteral("Notes"), {.inputAction = PavInputAction::newline, .maxLines = 3});
  ASSERT_NE(field.textEdit(), nullptr);
  EXPECT_EQ(field.maxLinesLimit(), 12);
  EXPECT_EQ(field.keyboardType(), PavKeyboardType::multiline);
  // Fourteen rounds of a letter and Return ask for more lines than allowed. Twelve lines have
  // eleven breaks between them, hence the 11 below; the later Returns must add nothing.
  for (int i = 0; i < 14; ++i) {
    typeInto(field, QStringLiteral("x"));
    QTest::keyClick(field.editor(), Qt::Key_Return);
  }
  EXPECT_EQ(field.text().count(QLatin1Char('\n')), 11);
}

TEST(PavTextFieldTest, ObscuredShowsBulletsAndSubmitRunsTheCallback) {
  // Declared before the field because the callback holds a reference to it, so it outlives the
  // field.
  QString submitted;
  PavTextField field(QStringLiteral("Password"), {.key = QStringLiteral("login_password_field"),
                                                  .obscured = true,
                                                  .onSubmitted = [&](const QString& text) { submitted = text; }});
  typeInto(field, QStringLiteral("secret"));
  // Only the display is masked: six letters show as six bullets, while text() and the submit
  // callback carry the plain word.
  EXPECT_EQ(field.lineEdit()->displayText(), QString(6, QChar(0x2022)));
  QTest::keyClick(field.editor(), Qt::Key_Return);
  EXPECT_EQ(submitted, QStringLiteral("secret"));
  EXPECT_EQ(field.objectName(), QStringLiteral("login_password_field"));
  EXPECT_EQ(field.labelText(), QStringLiteral("PASSWORD"));
}

TEST(PavTextFieldTest, ExtraFormattersRunAfterTheLimit) {
  PavTextField field(QStringLiteral("Code"),
                     {.extraFormatters = {std::make_shared<UpperCaseFormatter>()}, .maxLength = 6});
  // Eight characters against a limit of six: both 9s are dropped, and the four letters come out in
  // upper case.
  typeInto(field, QStringLiteral("ab12cd99"));
  EXPECT_EQ(field.text(), QStringLiteral("AB12CD"));
}

TEST(PavTextFieldTest, CaretInThePrimaryColourBesideTheText) {
  // No ThemeScope surrounds the field here, so the colours expected are those of the light theme.
  const AppTheme theme = lightTheme();
  PavTextField field(QStringLiteral("Name"), {.text = QStringLiteral("abc")});
  field.resize(300, field.heightForWidth(300));
  field.show();
  field.lineEdit()->setFocus();
  field.lineEdit()->setCursorPosition(3);
  QCoreApplication::processEvents();
  const QImage image = field.lineEdit()->grab().toImage();
  // Qt's own caret is hidden; ours stands right after the last letter.
  const int expectedX = 2 + qRound(QFontMetricsF(field.lineEdit()->font()).horizontalAdvance(QStringLiteral("abc")));
  int caretColumn = -1;
  // Walks the middle row of pixels from the left and stops at the first one in exactly the primary
  // colour. If none is found the column stays -1, which is more than one pixel from any possible
  // expectedX, so a missing caret fails the check too.
  for (int x = 0; x < image.width() && caretColumn < 0; ++x) {
    if (image.pixelColor(x, image.height() / 2) == theme.scheme.primary) caretColumn = x;
  }
  EXPECT_NEAR(caretColumn, expectedX, 1);
}

// An empty field's hint stands where its typed text would: centred in a
// centred line, at the start otherwise.
TEST(PavTextFieldTest, TheHintFollowsTheLinesAlignment) {
  for (const Qt::Alignment alignment : {Qt::Alignment(Qt::AlignCenter), Qt::AlignLeft | Qt::AlignVCenter}) {
    PavTextField field(QString(), {.hint = QStringLiteral("0"), .scale = PavFieldScale::display});
    field.lineEdit()->setAlignment(alignment);
    field.lineEdit()->setFocusPolicy(Qt::NoFocus);  // no caret beside the hint
    field.resize(200, field.heightForWidth(200));
    field.show();
    QCoreApplication::processEvents();
    const QImage image = field.grab().toImage();
    // The image is of the whole field, so the editor's rectangle is mapped into the field's
    // coordinates before pixels are looked up.
    const QRect edit(field.lineEdit()->mapTo(&field, QPoint()), field.lineEdit()->size());
    const int y = edit.center().y();
    // Sampled in the editor's top right corner, away from the hint in both alignments; any pixel
    // that differs from it counts as ink.
    const QColor background = image.pixelColor(edit.right(), edit.top());
    int first = -1;
    int last = -1;
    for (int x = edit.left(); x <= edit.right(); ++x) {
      // Looks at 17 rows round the middle of the line, so a column counts when any part of the
      // glyph crosses it. first and last end up as the glyph's left and right edges.
      for (int dy = -8; dy <= 8; ++dy) {
        if (image.pixelColor(x, y + dy) == background) continue;
        if (first < 0) first = x;
        last = x;
      }
    }
    ASSERT_GE(first, 0) << "the hint is painted";
    // Qt::AlignCenter contains the AlignHCenter bit and the left alignment does not, so this tells
    // the two rounds apart.
    if (alignment & Qt::AlignHCenter) {
      EXPECT_NEAR((first + last) / 2.0, edit.center().x(), 3) << "centred";
    } else {
      EXPECT_LT(last, edit.left() + 30) << "at the start";
    }
  }
}

TEST(PavPickerFieldTest, ValueArrivingTurnsLabelAccentAndThickensTheUnderline) {
  const AppTheme theme = lightTheme();
  int taps = 0;
  PavPickerField field(
      QStringLiteral("When"), QString(), [&] { ++taps; }, QStringLiteral("Pick a date and time"));
  EXPECT_FALSE(field.isSet());
  EXPECT_EQ(field.shownText(), QStringLiteral("Pick a date and time"));
  EXPECT_EQ(field.shownTextColor(), theme.pav.placeholder);
  EXPECT_EQ(field.labelColor(), theme.pav.faint);
  EXPECT_EQ(field.underlineThickness(), 1.0);

  // The arrival of a value is the only change made, so every difference from the checks above
  // comes from it.
  field.setValue(QStringLiteral("Sat 06/14, 10:00"));
  EXPECT_EQ(field.shownText(), QStringLiteral("Sat 06/14, 10:00"));
  EXPECT_EQ(field.labelColor(), theme.pav.accent);
  EXPECT_EQ(field.underlineThickness(), 1.5);
  EXPECT_EQ(field.underlineColor(), theme.scheme.primary);

  // Gives the field a real size, so that the click at (5, 5) lands inside it.
  field.resize(field.sizeHint());
  QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(taps, 1);
}

TEST(FieldPairTest, StacksBelowThreeHundredSixty) {
  auto* first = new PavTextField(QStringLiteral("Name"));
  auto* second = new PavTextField(QStringLiteral("Number"));
  FieldPair pair(first, second, 120);
  // Shown before it is resized, because Qt holds back resize events of a hidden widget and the
  // children would not be laid out yet.
  pair.show();
  // 359 is the widest pair that still stacks. The second field then ignores its 120 and takes the
  // full width.
  pair.resize(359, pair.heightForWidth(359));
  EXPECT_TRUE(pair.isStacked());
  EXPECT_EQ(second->width(), 359);
  EXPECT_EQ(second->y(), first->height() + FieldPair::kStackGap);

  // One pixel more puts them side by side: the second field keeps its 120 at the right edge, and
  // the first gets the remaining 240 less the gap.
  pair.resize(360, pair.heightForWidth(360));
  EXPECT_FALSE(pair.isStacked());
  EXPECT_EQ(second->width(), 120);
  EXPECT_EQ(second->x(), 360 - 120);
  EXPECT_EQ(first->width(), 360 - 120 - FieldPair::kRowGap);
  EXPECT_EQ(first->y(), second->y());
}

}  // namespace
}  // namespace qv::core::ui
