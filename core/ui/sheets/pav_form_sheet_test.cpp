/*
 * Checks the form sheet in both arrangements: sizes on each side of the 840 limit, submit state
 * across rebuilds, closing, scrolling and the custom body. Most cases go through FormFixture,
 * which shows a 900-high sheet and counts submits and closes. Resizing a shown sheet is what
 * drives it from one arrangement to the other.
 */
#include "core/ui/sheets/pav_form_sheet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "platform/testing/input/real_input.h"

namespace qv::core::ui {
namespace {

// The onClose handler counts instead of closing, so one sheet can be clicked several times and its
// counters compared.
struct FormFixture {
  explicit FormFixture(int width, QWidget* customBody = nullptr)
      : sheet({.eyebrowTitle = "New league",
               .fields = {new QLabel("Name"), new QLabel("Sport")},
               .submitLabel = "Create league",
               .onSubmit = [this] { ++submits; },
               .heading = "Start a league",
               .onClose = [this] { ++closes; },
               .customBody = customBody,
               .submitKey = "create_league_submit_button"}) {
    sheet.resize(width, 900);
    sheet.show();
    // Delivers the pending show and layout events, so sizes can be measured right after
    // construction.
    QCoreApplication::processEvents();
  }
  // Looked up by key on each call, because a rebuild replaces the button and an earlier pointer
  // would go stale.
  PavButton* submit() const { return sheet.findChild<PavButton*>("create_league_submit_button"); }

  // The counters stand before the sheet: members are destroyed in reverse order, so they outlive
  // the callbacks that write to them.
  int submits = 0;
  int closes = 0;
  PavFormSheet sheet;
};

TEST(PavFormSheetTest, FullPageBelow840CardFrom840) {
  FormFixture narrow(839);
  EXPECT_FALSE(narrow.sheet.isWide());
  ASSERT_TRUE(narrow.submit());
  EXPECT_EQ(narrow.submit()->height(), 52);
  // The page's action bar has side margins of 28, which leaves 839 - 56 = 783 for the full-width
  // button.
  EXPECT_EQ(narrow.submit()->width(), 839 - 2 * 28);
  EXPECT_FALSE(narrow.sheet.cancelButton());
  EXPECT_TRUE(narrow.sheet.findChild<QScrollArea*>("pav_create_flow_scroll"));

  FormFixture wide(840);
  EXPECT_TRUE(wide.sheet.isWide());
  ASSERT_TRUE(wide.submit());
  EXPECT_EQ(wide.submit()->height(), 46);
  // In the card's row the button keeps its own width instead of filling the 680.
  EXPECT_LT(wide.submit()->width(), 300);
  ASSERT_TRUE(wide.sheet.cancelButton());
  // The window would allow 840 - 2 * 24 = 792, so the 680 limit decides.
  EXPECT_EQ(wide.sheet.card()->width(), 680);
  EXPECT_TRUE(wide.sheet.findChild<QScrollArea*>("pav_create_flow_scroll"));

  wide.sheet.resize(700, 900);  // crossing back rebuilds as a page
  EXPECT_FALSE(wide.sheet.isWide());
  EXPECT_EQ(wide.submit()->height(), 52);
}

TEST(PavFormSheetTest, BusySubmitIsInertWhileCloseStillWorks) {
  // One width for each arrangement, since build makes a different set of buttons for each.
  for (int width : {600, 1200}) {
    FormFixture form(width);
    form.sheet.setBusy(true);
    EXPECT_EQ(form.submit()->label(), "Create league…");
    EXPECT_TRUE(form.submit()->isDimmed());
    platform::testing::click(form.submit());
    EXPECT_EQ(form.submits, 0);
    platform::testing::click(form.sheet.closeButton());
    EXPECT_EQ(form.closes, 1);
    form.sheet.setBusy(false);
    EXPECT_EQ(form.submit()->label(), "Create league");
    platform::testing::click(form.submit());
    EXPECT_EQ(form.submits, 1);
  }
}

// Crossing 840 wide rebuilds the submit button; it comes back as the
// screen left it: disabled stays disabled, busy keeps its own wording.
TEST(PavFormSheetTest, TheSubmitStateSurvivesARebuildAcross840) {
  namespace input = platform::testing;
  FormFixture form(700);
  form.sheet.setSubmitEnabled(false);
  // Starting from 700, each of the three widths crosses the limit, so the disabled state has to
  // survive three rebuilds.
  for (int width : {1200, 700, 1200}) {
    input::showForInput(form.sheet, QSize(width, 900));
    EXPECT_TRUE(form.submit()->isDimmed()) << width;
    input::click(form.submit());
    EXPECT_EQ(form.submits, 0) << width;
  }
  form.sheet.setSubmitEnabled(true);
  input::click(form.submit());
  EXPECT_EQ(form.submits, 1);

  PavFormSheet saving({.submitLabel = "Save result", .busyLabel = "Saving", .onSubmit = [] {}});
  saving.resize(1200, 900);
  saving.setBusy(true);
  // The busy label takes the submit label's place and gains the ellipsis from the sheet.
  EXPECT_EQ(saving.submitButton()->label(), "Saving…");
  saving.resize(700, 900);
  EXPECT_EQ(saving.submitButton()->label(), "Saving…");
  EXPECT_TRUE(saving.submitButton()->isDimmed());
  saving.setBusy(false);
  EXPECT_EQ(saving.submitButton()->label(), "Save result");
}

TEST(PavFormSheetTest, ScrimTapClosesLikeTheCloseButton) {
  FormFixture form(1200);
  // The card is 680 wide and centred in 1200, so it begins at x = 260 and this point is on the
  // scrim.
  QTest::mouseClick(&form.sheet, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(form.closes, 1);
  // The card leaves the press unhandled and it reaches the sheet, which must see that it lies
  // inside the card; the count stays at 1.
  QTest::mouseClick(form.sheet.card(), Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(form.closes, 1);
}

// The card is as tall as its fields while the window has room for them,
// and scrolls only past the window's height.
TEST(PavFormSheetTest, TheCardShowsEveryFieldTheWindowHasRoomFor) {
  const auto tallField = [] {
    auto* field = new QLabel("Field");
    field->setFixedHeight(70);
    return field;
  };
  // Five fields of 70 with four gaps of 26 make 454, and the padding of 26 above and below brings
  // that to 506.
  PavFormSheet sheet({.eyebrowTitle = "New team",
                      .fields = {tallField(), tallField(), tallField(), tallField(), tallField()},
                      .submitLabel = "Create team"});
  sheet.resize(1100, 800);
  sheet.show();
  QCoreApplication::processEvents();
  auto* scroll = sheet.findChild<QScrollArea*>("pav_create_flow_scroll");
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_LT(sheet.card()->height(), 800 - 2 * PavFormSheet::kCardMargin);

  sheet.resize(1100, 420);
  QCoreApplication::processEvents();
  // The window leaves 420 - 48 = 372, less than the 506 of the padded fields alone, so the card
  // stops there and the fields scroll.
  EXPECT_EQ(sheet.card()->height(), 420 - 2 * PavFormSheet::kCardMargin);
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

TEST(PavFormSheetTest, CustomBodyWidensTheCardAndOnlyShowsWhenWide) {
  // The sheet takes the body over as its child, so the test does not delete it.
  auto* designer = new QLabel("designer");
  FormFixture wide(1200, designer);
  EXPECT_EQ(wide.sheet.card()->width(), 900);
  EXPECT_TRUE(designer->isVisible());
  // With a custom body the wide form builds no field scroll at all; the narrow form below brings
  // it back and hides the body.
  EXPECT_FALSE(wide.sheet.findChild<QScrollArea*>("pav_create_flow_scroll"));
  wide.sheet.resize(600, 900);
  EXPECT_FALSE(designer->isVisible());
  EXPECT_TRUE(wide.sheet.findChild<QScrollArea*>("pav_create_flow_scroll"));
}

}  // namespace
}  // namespace qv::core::ui
