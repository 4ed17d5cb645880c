/*
 * Runs sheets over real windows and checks how they look, what closes them and what their awaiters
 * receive. A test starts a sheet with startSheet, reaches it through SheetHost::topmost or a
 * pointer its builder stored, acts on it, and then reads done and result from the returned record.
 * Closing may finish through the event loop, so many tests process events before reading. The
 * SheetsTest cases run once in a narrow and once in a wide window; the other suites choose their
 * own sizes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/option_picker_sheet.h"
#include "core/ui/sheets/running_sheet.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"
#include "platform/state/view_scope.h"
#include "platform/testing/input/real_input.h"

namespace qv::core::ui {
namespace {

using platform::async::Task;

// A sheet's content holding one line edit, handed back through `field`.
QWidget* contentWithField(QLineEdit*& field) {
  // The caller's pointer is set when the builder runs. The tests type into the field right after
  // startSheet returns, so they rely on the sheet having been built by then.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(28, 28, 28, 28);
  column->addWidget(field = new QLineEdit);
  return content;
}

// The parameter is the window's width. The window belongs to the fixture, so it outlives the
// records and pointers that are local to a test body.
class SheetsTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Sized before any sheet opens, since a sheet picks its first form from the window's width.
    window.resize(GetParam(), 800);
    window.show();
  }
  // Looked up afresh on each call, so it follows nesting and closing: the inner sheet while one is
  // open, and nullptr once none is left.
  SheetHost* host() const { return SheetHost::topmost(&window); }
  ConfirmSheet* confirmSheet() const { return host() ? host()->findChild<ConfirmSheet*>() : nullptr; }
  // The point near the top left corner misses the content in both forms: a dialog stands in the
  // middle, and a bottom sheet with little in it stays far below the top of an 800 high window.
  void tapBarrier() { QTest::mouseClick(host(), Qt::LeftButton, {}, QPoint(5, 5)); }

  QWidget window;
};

TEST_P(SheetsTest, TypeToConfirmNeedsTheExactText) {
  auto running = startSheet(showConfirmSheet(&window, {.title = "Delete team?",
                                                       .body = "Gone for good.",
                                                       .confirmLabel = "Delete",
                                                       .tier = PavConfirmTier::typeToConfirm,
                                                       .textToType = QString("Rovers")}));
  ConfirmSheet* sheet = confirmSheet();
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(sheet->typingField());
  // Empty text, wrong case, a space after, a space before and a mere prefix: the comparison
  // neither trims nor folds case.
  for (const char* typed : {"", "rovers", "Rovers ", " Rovers", "Rover"}) {
    sheet->typingField()->setText(typed);
    EXPECT_FALSE(sheet->confirmButton()->isEnabledForTaps()) << typed;
  }
  // The typing label is an eyebrow, not the field's accent label.
  const TextStyle label = sheet->typingField()->labelTextStyle();
  // Read from the sheet itself, so the expected family and color come from the theme the label is
  // drawn in.
  const PavTheme& theme = pavThemeOf(sheet);
  EXPECT_EQ(sheet->typingField()->labelText(), "TYPE TO CONFIRM");
  EXPECT_DOUBLE_EQ(label.size, 10.5);
  // Letter spacing is expected in pixels, as a share of the size: 0.14 of 10.5 is 1.47.
  EXPECT_DOUBLE_EQ(label.letterSpacing, 0.14 * 10.5);
  EXPECT_EQ(label.family, theme.monoLabel.family);
  EXPECT_EQ(label.color, theme.faint);
  // The field still holds "Rover" from the last round of the loop, so this click lands on a
  // disabled button and must not finish the sheet.
  platform::testing::click(sheet->confirmButton());
  EXPECT_FALSE(running->done);
  sheet->typingField()->setText("Rovers");
  EXPECT_TRUE(sheet->confirmButton()->isEnabledForTaps());
  platform::testing::click(sheet->confirmButton());
  QCoreApplication::processEvents();
  ASSERT_TRUE(running->done);
  EXPECT_EQ(running->result, true);
}

TEST_P(SheetsTest, BarrierTapAndCancelBothGiveFalse) {
  auto dismissed = startSheet(showConfirmSheet(&window, {.title = "Leave?", .body = "", .confirmLabel = "Leave"}));
  ASSERT_TRUE(host());
  // The alpha 0xB8 is 184 of 255, so the barrier covers about 72 percent of what lies beneath.
  EXPECT_EQ(host()->presentation().barrier, QColor(0x0A, 0x0B, 0x0D, 0xB8));
  tapBarrier();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dismissed->done);
  // A dismissed host completes with nothing, but a confirmation answers with a plain bool, so no
  // answer has to arrive as false, the same as a cancel.
  EXPECT_EQ(dismissed->result, false);

  auto cancelled = startSheet(showConfirmSheet(&window, {.title = "Leave?", .body = "", .confirmLabel = "Leave"}));
  platform::testing::click(confirmSheet()->cancelButton());
  QCoreApplication::processEvents();
  EXPECT_EQ(cancelled->result, false);
}

TEST_P(SheetsTest, DoubleClickConfirmsOnce) {
  int confirmations = 0;
  auto running = startSheet(showConfirmSheet(
      &window, {.title = "Remove?", .body = "", .confirmLabel = "Remove", .tier = PavConfirmTier::destructive}));
  ConfirmSheet* sheet = confirmSheet();
  ASSERT_TRUE(sheet);
  // Counts activations of the button rather than results: a sheet completes once whatever happens,
  // so the result alone would not reveal a second activation.
  QObject::connect(sheet->confirmButton(), &Pressable::activated, [&] { ++confirmations; });
  QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
  // Sent before any events are processed, while the button still exists. The first click must
  // already have stopped it from activating again.
  QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(running->result, true);
  EXPECT_FALSE(host());
}

TEST_P(SheetsTest, AdaptiveSheetDismissedGivesNothingAndClosesWithAValue) {
  auto dismissed = startSheet(showAdaptiveSheet(&window, [] { return new QWidget; }));
  ASSERT_TRUE(host());
  // Of the two widths, 600 gives the bottom sheet and 1200 the centered dialog.
  EXPECT_EQ(host()->presentation().placement, GetParam() >= 840 ? SheetPlacement::centered : SheetPlacement::bottom);
  tapBarrier();
  QCoreApplication::processEvents();
  ASSERT_TRUE(dismissed->done);
  // There are two layers of optional. The outer one says that the task has completed and the inner
  // one is what the sheet closed with, so a dismissal is a filled outer holding an empty inner.
  EXPECT_EQ(dismissed->result, std::optional<std::optional<QVariant>>(std::optional<QVariant>()));

  QWidget* content = nullptr;
  // The builder keeps a pointer to the content because closeNearestSheet finds the sheet from a
  // widget inside it.
  auto closed = startSheet(showAdaptiveSheet(&window, [&] { return content = new QWidget; }));
  closeNearestSheet(content, QVariant("picked"));
  QCoreApplication::processEvents();
  // Both layers must be filled before the double dereference below; the assertion stops the test
  // if either is empty.
  ASSERT_TRUE(closed->done && *closed->result);
  EXPECT_EQ(**closed->result, QVariant("picked"));
}

// Every sheet has a way out a person can see and press, and Escape closes
// the topmost at every depth, the outer one too once a nested one is gone.
TEST_P(SheetsTest, TheCloseButtonAndEscapeCloseEverySheetAtEveryDepth) {
  namespace input = platform::testing;
  input::showForInput(window);
  QLineEdit* field = nullptr;
  auto outer = startSheet(showAdaptiveSheet(&window, [&] { return contentWithField(field); }));
  SheetHost* outerHost = host();
  ASSERT_TRUE(outerHost);
  input::typeInto(field, "x");
  // Opened from the field inside the outer sheet, so the new host stands above the outer one in
  // the same window and becomes the topmost.
  auto inner = startSheet(showAdaptiveSheet(field, [] { return new QWidget; }));
  ASSERT_NE(host(), outerHost);
  input::pressKey(Qt::Key_Escape);
  ASSERT_TRUE(inner->done);
  EXPECT_FALSE(outer->done);
  // No click comes between the two presses. This one reaches the outer sheet because the focus
  // went back to its field when the inner sheet closed.
  input::pressKey(Qt::Key_Escape);
  EXPECT_TRUE(outer->done) << "Escape closes the outer sheet after the nested one";

  auto closable = startSheet(showAdaptiveSheet(&window, [] { return new QWidget; }));
  ASSERT_TRUE(host());
  // Found by object name under the host, so the button may belong to the frame and not to the
  // content the builder returned.
  input::click(host()->findChild<QWidget*>("sheet_close_button"));
  EXPECT_TRUE(closable->done);
}

// A sheet opened narrow becomes the wide window's dialog when the window
// widens, and the bottom sheet again when it narrows, keeping what was typed
// into it and the focus; the confirmation lays its buttons out anew.
TEST(SheetHostTest, AnOpenSheetFollowsTheWindowAcrossTheWideThreshold) {
  namespace input = platform::testing;
  QWidget window;
  // Starts at 700, below the threshold of 840, so the sheet opens as a bottom sheet.
  input::showForInput(window, QSize(700, 800));
  auto running = startSheet(showConfirmSheet(&window, {.title = "Delete team?",
                                                       .body = "Gone for good.",
                                                       .confirmLabel = "Delete",
                                                       .tier = PavConfirmTier::typeToConfirm,
                                                       .textToType = QString("Rovers")}));
  SheetHost* host = SheetHost::topmost(&window);
  ASSERT_TRUE(host);
  auto* sheet = host->findChild<ConfirmSheet*>();
  input::typeInto(sheet->typingField(), "Rov");
  // Both positions are mapped into the sheet's coordinates, since the buttons may have different
  // parents. Equal tops mean one row, different tops mean a stack.
  const auto buttonsSideBySide = [&] {
    return sheet->confirmButton()->mapTo(sheet, QPoint()).y() == sheet->cancelButton()->mapTo(sheet, QPoint()).y();
  };
  EXPECT_FALSE(buttonsSideBySide());

  // Each width lies across 840 from the one before, starting from 700, so every round changes the
  // form. The last round leaves the window wide for the second half of the test.
  for (const int width : {1200, 700, 1200}) {
    window.resize(width, 800);
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions waiting here, so they are sent by hand. Anything the
    // change of form scheduled for deletion is then gone before the checks, which would fail if
    // the body had gone with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool wide = width >= 840;
    // The same host must survive the change; closing the sheet and opening another would lose the
    // awaiting task and the body's state.
    ASSERT_EQ(SheetHost::topmost(&window), host) << width;
    EXPECT_EQ(host->presentation().placement, wide ? SheetPlacement::centered : SheetPlacement::bottom) << width;
    EXPECT_EQ(qobject_cast<ConfirmDialogFrame*>(host->content()) != nullptr, wide) << width;
    EXPECT_EQ(qobject_cast<ConfirmBottomSheetFrame*>(host->content()) != nullptr, !wide) << width;
    EXPECT_TRUE(host->content()->isVisible()) << width;
    EXPECT_TRUE(sheet->isVisible()) << width;
    EXPECT_EQ(buttonsSideBySide(), wide) << width;
    EXPECT_EQ(sheet->typingField()->text(), "Rov") << width;
    // The focus may sit on an editor inside the typing field, so the check accepts a descendant.
    EXPECT_TRUE(sheet->typingField()->isAncestorOf(QApplication::focusWidget())) << width;
    // A dialog is checked by its horizontal center and a bottom sheet by its lower edge. The host
    // covers the window from its origin, so the card's geometry compares directly with the
    // window's rectangle.
    const QRect card = host->content()->geometry();
    EXPECT_EQ(wide ? card.center().x() : card.bottom(), wide ? window.rect().center().x() : window.rect().bottom())
        << width;
  }
  // Typed without clicking the field first: the letters go wherever the focus is. They turn "Rov"
  // into "Rovers" and enable the button only if text, focus and cursor position came through all
  // three changes.
  input::typeText("ers");
  input::click(sheet->confirmButton());
  ASSERT_TRUE(running->done);
  EXPECT_EQ(running->result, true);

  // An adaptive sheet the same way; Escape still closes it.
  QLineEdit* field = nullptr;
  // The window is still 1200 wide here, so this sheet opens as a dialog and the resize below turns
  // it into a bottom sheet, the opposite direction to the first sheet.
  auto adaptive = startSheet(showAdaptiveSheet(&window, [&] { return contentWithField(field); }));
  input::typeInto(field, "kept");
  window.resize(700, 800);
  QCoreApplication::processEvents();
  ASSERT_TRUE(SheetHost::topmost(&window));
  EXPECT_EQ(SheetHost::topmost(&window)->presentation().placement, SheetPlacement::bottom);
  EXPECT_EQ(field->text(), "kept");
  EXPECT_TRUE(field->hasFocus());
  // Looked up again after the change, as the close button must be present and visible in the new
  // form too.
  EXPECT_TRUE(SheetHost::topmost(&window)->findChild<QWidget*>("sheet_close_button")->isVisible());
  input::pressKey(Qt::Key_Escape);
  EXPECT_TRUE(adaptive->done);
}

TEST(SheetHostTest, ANarrowSheetTakesAtMostTheShareOfTheHeightItIsGiven) {
  QWidget window;
  window.resize(700, 800);
  window.show();
  auto tall = startSheet(showAdaptiveSheet(&window,
                                           [] {
                                             // At least 2000 high, far more than the window, so
                                             // the height limit decides the sheet's size. The
                                             // scroll area lets the sheet be shorter than what it
                                             // holds.
                                             auto* content = new QWidget;
                                             content->setMinimumHeight(2000);
                                             return makeVerticalScrollArea(content);
                                           },
                                           {.maxHeightFraction = 0.88}));
  SheetHost* host = SheetHost::topmost(&window);
  ASSERT_TRUE(host);
  QCoreApplication::processEvents();
  // 0.88 of the window's 800 is 704.
  EXPECT_EQ(host->content()->height(), 704);
  closeNearestSheet(host->content(), QVariant());
  QCoreApplication::processEvents();
}

// A sheet over a scroll area is as tall as what it scrolls while the window
// has room (a dialog up to its card's cap), not the few dozen lines a
// scroll area hints at.
TEST_P(SheetsTest, ASheetShowsAllItScrollsWhileTheWindowHasRoom) {
  QScrollArea* scroll = nullptr;
  auto shown = startSheet(showAdaptiveSheet(&window, [&] {
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    // Eight rows of 64 make 512, plus the gaps and margins, which is more than a scroll area asks
    // for by itself but fits in the 800 high window.
    for (int row = 0; row < 8; ++row) {
      auto* field = new QWidget;
      field->setFixedHeight(64);
      rows->addWidget(field);
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(scroll = makeVerticalScrollArea(list));
    return content;
  }));
  ASSERT_TRUE(host());
  QCoreApplication::processEvents();
  // A maximum of 0 means that nothing is left to scroll, so all the rows are in view.
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
  closeNearestSheet(scroll, QVariant());
  QCoreApplication::processEvents();
}

TEST_P(SheetsTest, OptionPickerStaysOpenWhenTheChoiceFails) {
  std::vector<QString> asked;
  bool apply = false;
  OptionPickerSheet* picker = nullptr;
  // The callback captures by reference, so changing apply between the clicks changes the answer
  // the same open picker gets.
  auto running = startSheet(showAdaptiveSheet(&window, [&] {
    return picker = new OptionPickerSheet("Sport", {{"soccer", "Soccer"}, {"hockey", "Hockey"}}, "soccer",
                                          [&](QString key) -> Task<bool> {
                                            asked.push_back(key);
                                            co_return apply;
                                          });
  }));
  ASSERT_TRUE(picker);
  ASSERT_EQ(picker->rows().size(), 2u);
  // The rule separates rows, so the last one has none.
  EXPECT_TRUE(picker->rows()[0]->hasBottomRule());
  EXPECT_FALSE(picker->rows()[1]->hasBottomRule());
  platform::testing::click(picker->rows()[1]);
  QCoreApplication::processEvents();
  EXPECT_FALSE(running->done);
  // After a refusal the picker must stop being busy, or the second click on the same row could not
  // ask again.
  EXPECT_FALSE(picker->isBusy());
  apply = true;
  platform::testing::click(picker->rows()[1]);
  QCoreApplication::processEvents();
  EXPECT_TRUE(running->done);
  // Both attempts reached the callback, the refused one included, each with the key rather than
  // the label.
  EXPECT_EQ(asked, (std::vector<QString>{"hockey", "hockey"}));
}

TEST(SheetHostTest, DraggingABottomSheetDownFarEnoughDismissesIt) {
  QWidget window;
  window.resize(600, 800);
  window.show();
  QWidget* content = nullptr;
  auto running = startSheet(showAdaptiveSheet(&window, [&] {
    content = new QWidget;
    content->setMinimumHeight(200);
    return content;
  }));
  SheetHost* host = SheetHost::topmost(&window);
  ASSERT_TRUE(host);
  // The resting place, kept to measure the drags by and to compare with after the short one.
  const QRect sheet = host->content()->geometry();
  // Events go straight to the host, which handles the drag, whatever widget lies under the point.
  // Positions are in the host's coordinates, with the global one derived from them.
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, host->mapToGlobal(at), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(host, &event);
  };
  const QPoint grip = sheet.center();
  // A short drag springs back; a long one closes the sheet.
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  // Distances are shares of the sheet's height: for a sheet 300 high, this drag covers 30 and the
  // later one 150.
  send(QEvent::MouseMove, grip + QPoint(0, sheet.height() / 10), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, grip + QPoint(0, sheet.height() / 10), {});
  EXPECT_FALSE(running->done);
  // The release must undo the drag completely, leaving no offset for the next one to start from.
  EXPECT_EQ(host->content()->geometry(), sheet);
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, grip + QPoint(0, sheet.height() / 2), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, grip + QPoint(0, sheet.height() / 2), {});
  QCoreApplication::processEvents();
  ASSERT_TRUE(running->done);
  // The outer optional is filled, as done shows; the inner one is empty because a drag dismisses
  // without a result.
  EXPECT_FALSE(*running->result);
}

TEST(SheetThemeTest, ASheetWearsAndFollowsTheThemeOfTheViewThatOpensIt) {
  ThemeScope window(lightTheme());
  window.resize(1200, 800);
  // A dark scope inside a light window, so a sheet that took its theme from the window instead of
  // the opener would fail the checks below.
  auto* darkScope = new ThemeScope(darkTheme(), &window);
  auto* opener = new QWidget(darkScope);
  window.show();
  QWidget* content = nullptr;
  auto running = startSheet(showAdaptiveSheet(opener, [&] { return content = new QWidget; }));
  SheetHost* host = SheetHost::topmost(&window);
  ASSERT_TRUE(host && content);
  EXPECT_TRUE(themeOf(content).isDark());
  // The dialog card paints in the dark scheme, not the window's light one.
  const QImage card = host->content()->grab().toImage();
  // The content is an empty widget with nothing of its own to paint, so the pixel in the middle
  // shows the card's surface.
  EXPECT_EQ(QColor(card.pixel(card.width() / 2, card.height() / 2)), darkTheme().scheme.surfaceContainerHigh);
  // Changes the opener's scope while the sheet is open. The content must read the new theme at
  // once, with no events processed in between.
  darkScope->setTheme(lightTheme(), false);
  EXPECT_FALSE(themeOf(content).isDark());
  closeNearestSheet(content);
  QCoreApplication::processEvents();
  EXPECT_TRUE(running->done);
}

// A sheet stands over the window, outside the opener's tree, yet its content
// reads what was handed down to the opener (the app provides its container
// below the window) and nothing handed down elsewhere in the window.
TEST(SheetScopeTest, ASheetsContentSeesWhatItsOpenerWasHandedDown) {
  QWidget window;
  window.resize(1200, 800);
  auto* page = new QWidget(&window);
  // A sibling of the page with a value of the same type, to show that the lookup follows the
  // opener and does not pick up just any value in the window.
  auto* other = new QWidget(&window);
  platform::state::Container container;
  platform::state::provideContainer(page, container);
  platform::state::ViewScope<QString>::provide(page, QStringLiteral("the page's"));
  platform::state::ViewScope<QString>::provide(other, QStringLiteral("another page's"));
  // Nothing is provided on the opener itself; the values come from the page above it, so the sheet
  // has to look up through the opener's ancestors.
  auto* opener = new QWidget(page);
  window.show();
  QWidget* content = nullptr;
  auto running = startSheet(showAdaptiveSheet(opener, [&] { return content = new QWidget; }));
  ASSERT_TRUE(content);
  // Compared by address: the content must reach the very same container, not an equal one.
  EXPECT_EQ(&platform::state::containerOf(content), &container);
  EXPECT_EQ(platform::state::ViewScope<QString>::of(content), "the page's");
  closeNearestSheet(content);
  QCoreApplication::processEvents();
  EXPECT_TRUE(running->done);
}

// One width on each side of 840, so every TEST_P above runs against both the bottom sheet and the
// dialog.
INSTANTIATE_TEST_SUITE_P(Widths, SheetsTest, ::testing::Values(600, 1200));

}  // namespace
}  // namespace qv::core::ui
