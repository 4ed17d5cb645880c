/*
 * Drives the text prompt through a window with clicks and keys, and checks what its coroutine
 * returns. The parameterised tests run at widths 600 and 1200, so that both sheet forms are
 * covered, and a separate test resizes one open prompt across the boundary. Each test starts the
 * sheet, finds the view under the topmost host, acts on it and then reads the shared outcome.
 */
#include "core/ui/sheets/text_prompt_sheet.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/ui/base/pressable.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/sheets/running_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "platform/testing/input/real_input.h"

namespace qv::core::ui {
namespace {

// The parameter is the window width. It has to be set before a sheet opens, because the prompt
// picks its form from the context widget.
class TextPromptTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    window.resize(GetParam(), 800);
    window.show();
  }
  std::shared_ptr<RunningSheet<std::optional<QString>>> open(TextPromptOptions options) {
    return startSheet(showTextPromptSheet(&window, std::move(options)));
  }
  // Looks the view up afresh on each call, since a test may open several sheets in turn; null when
  // no sheet is open.
  TextPromptView* view() const {
    SheetHost* host = SheetHost::topmost(&window);
    return host ? host->findChild<TextPromptView*>() : nullptr;
  }
  QWidget window;
};

TEST_P(TextPromptTest, SaveGivesTheTrimmedTextAndSpacesGiveEmpty) {
  // The second case has only spaces: without requiresText, Save still closes the sheet and gives
  // an empty string rather than nothing.
  for (const auto& [typed, expected] :
       std::vector<std::pair<QString, QString>>{{"  Under 12s \n", "Under 12s"}, {"   ", ""}}) {
    auto outcome = open({.fieldLabel = "Name", .title = "New division", .initialText = "Old"});
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->field()->text(), "Old");
    view()->field()->setText(typed);
    platform::testing::click(view()->saveButton());
    QCoreApplication::processEvents();
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(*outcome->result, expected);
  }
}

TEST_P(TextPromptTest, EnterSavesAOneLineFieldOnly) {
  auto oneLine = open({.fieldLabel = "Name", .title = "Rename team"});
  view()->field()->setText("Rovers");
  QTest::keyClick(view()->field()->editor(), Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_TRUE(oneLine->done);
  EXPECT_EQ(*oneLine->result, "Rovers");

  // With four lines allowed, return belongs to the editor, so the sheet must stay open until
  // Cancel ends it with no value.
  auto lines = open({.fieldLabel = "Message", .title = "Edit message", .maxLines = 4});
  view()->field()->setText("first");
  QTest::keyClick(view()->field()->editor(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(lines->done);
  platform::testing::click(view()->cancelButton());
  QCoreApplication::processEvents();
  ASSERT_TRUE(lines->done);
  EXPECT_EQ(*lines->result, std::nullopt);
}

// The field takes the focus as the sheet opens: what a person types at once
// lands in it.
TEST_P(TextPromptTest, TypingAtOnceLandsInTheField) {
  platform::testing::showForInput(window);
  auto editing = open({.fieldLabel = "Message", .title = "Edit message", .maxLines = 6, .initialText = "Hi "});
  ASSERT_TRUE(view());
  platform::testing::typeText("all");
  // "Hi " followed by "all" also shows that the caret starts behind the initial text and that the
  // text is not selected, or typing would replace it.
  EXPECT_EQ(view()->field()->text(), "Hi all");
  platform::testing::click(view()->cancelButton());
  EXPECT_TRUE(editing->done);
}

INSTANTIATE_TEST_SUITE_P(Widths, TextPromptTest, ::testing::Values(600, 1200));

// A prompt opened narrow and widened while open lays its buttons out as one
// opened wide: side by side, Cancel first; narrowed again, stacked, Save
// first. What is typed stays, and Save still waits for text.
TEST(TextPromptFormTest, AnOpenPromptsButtonsFollowTheSheetsForm) {
  namespace input = platform::testing;
  QWidget window;
  input::showForInput(window, QSize(700, 800));
  auto running =
      startSheet(showTextPromptSheet(&window, {.fieldLabel = "Name", .title = "New division", .requiresText = true}));
  SheetHost* host = SheetHost::topmost(&window);
  ASSERT_TRUE(host);
  auto* view = host->findChild<TextPromptView*>();
  // Maps both buttons into the view, so the comparison holds whatever their direct parents are. It
  // asks the view for them each time, because a change of form can replace them.
  const auto sideBySide = [&] {
    const QPoint save = view->saveButton()->mapTo(view, QPoint());
    const QPoint cancel = view->cancelButton()->mapTo(view, QPoint());
    return save.y() == cancel.y() && cancel.x() < save.x();
  };
  EXPECT_FALSE(sideBySide());
  // Goes wide, narrow and wide again, so that the change is tested in both directions on the same
  // open prompt.
  for (const int width : {1200, 700, 1200}) {
    window.resize(width, 800);
    QCoreApplication::processEvents();
    // Widgets released with deleteLater() are removed here, so that the checks below see only the
    // current buttons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sideBySide(), width >= 840) << width;
    EXPECT_TRUE(view->saveButton()->isVisible() && view->cancelButton()->isVisible()) << width;
    // The text is still empty, so this click must do nothing, also on a button made after the
    // resize.
    input::click(view->saveButton());
    EXPECT_FALSE(running->done) << "Save waits for text at " << width;
  }
  input::click(view->field()->editor());
  input::typeText("Under 12s");
  input::click(view->saveButton());
  QCoreApplication::processEvents();
  ASSERT_TRUE(running->done);
  EXPECT_EQ(*running->result, "Under 12s");
}

}  // namespace
}  // namespace qv::core::ui
