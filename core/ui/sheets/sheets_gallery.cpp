/*
 * Builds three rows under one another: confirm buttons, sheets standing still in their frames, and
 * buttons that open sheets over the window. The still sheets are put into a frame by hand and laid
 * out like ordinary widgets, at fixed widths. The live ones go through the show functions, each
 * awaited in a spawned task that drops the result. Both kinds draw on the same sample data.
 */
#include "core/ui/sheets/sheets_gallery.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/controls/pav_button.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/option_picker_sheet.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/text_prompt_sheet.h"

namespace qv::core::ui {
namespace {

// The text to type repeats the name in the title. The still dialog and the live button each call
// this for options of their own, so the live one can move its set away.
ConfirmSheetOptions deleteTeam() {
  return {.title = "Delete Riverside Rovers?",
          .body = "The roster, schedule and chat go with it. This cannot be undone.",
          .confirmLabel = "Delete team",
          .tier = PavConfirmTier::typeToConfirm,
          .textToType = QString("Riverside Rovers")};
}

// Each pair is a key and its label. The pickers below name their third argument by key, and the
// key is what the choice callback receives.
std::vector<PickerOption> sports() { return {{"soccer", "Soccer"}, {"hockey", "Hockey"}, {"netball", "Netball"}}; }

// Agrees to whatever is chosen; a picker closes its sheet on true and stays open on false.
platform::async::Task<bool> accept(QString) { co_return true; }

}  // namespace

QWidget* createSheetsGallerySection(QWidget* parent) {
  auto* section = new QWidget(parent);
  auto* column = new QVBoxLayout(section);
  column->setSpacing(18);

  // The row layouts and the widgets in them start without a parent. Adding a row to the column
  // hands its widgets to the section, which then deletes them with itself.
  auto* tiers = new QHBoxLayout;
  tiers->addWidget(new ConfirmSheetButton("Leave", [] {}, {.tier = PavConfirmTier::neutral}));
  tiers->addWidget(new ConfirmSheetButton("Remove", [] {}, {.tier = PavConfirmTier::destructive}));
  tiers->addWidget(
      new ConfirmSheetButton("Delete team", [] {}, {.tier = PavConfirmTier::typeToConfirm, .enabled = false}));
  tiers->addStretch();
  column->addLayout(tiers);

  auto* frames = new QHBoxLayout;
  // The flag goes with the frame: true for the dialog here, false for the bottom sheet below.
  auto* dialog = new ConfirmDialogFrame(new ConfirmSheet(deleteTeam(), true));
  dialog->setFixedWidth(440);
  // Top alignment keeps each frame at its own height instead of stretching it to the tallest in
  // the row.
  frames->addWidget(dialog, 0, Qt::AlignTop);
  auto* bottom = new ConfirmBottomSheetFrame(new ConfirmSheet({.title = "Remove Jordan?",
                                                               .body = "They lose access to the team.",
                                                               .confirmLabel = "Remove",
                                                               .tier = PavConfirmTier::destructive},
                                                              false));
  bottom->setFixedWidth(360);
  frames->addWidget(bottom, 0, Qt::AlignTop);
  auto* picker = new AdaptiveDialogFrame(
      440, new OptionPickerSheet("Sport", sports(), "hockey", accept, "Shown on the league's public page."));
  picker->setFixedWidth(360);
  frames->addWidget(picker, 0, Qt::AlignTop);
  frames->addStretch();
  column->addLayout(frames);

  auto* live = new QHBoxLayout;
  live->addWidget(new PavButton("Confirm…",
                                [section] {
                                  // The lambda captures nothing and takes the section as a
                                  // parameter, because parameters are copied into the coroutine's
                                  // frame. A capture would live in the lambda object, which is
                                  // gone after this statement while the coroutine still waits for
                                  // the sheet.
                                  platform::async::spawn(
                                      [](QWidget* context) -> platform::async::Task<> {
                                        ConfirmSheetOptions options = deleteTeam();
                                        co_await showConfirmSheet(context, std::move(options));
                                      }(section),
                                      "gallery confirm");
                                },
                                {.tier = PavPillTier::outlined, .height = 40}));
  live->addWidget(new PavButton("Rename…",
                                [section] {
                                  platform::async::spawn(
                                      [](QWidget* context) -> platform::async::Task<> {
                                        // The new name is not kept, so each click starts again
                                        // from the same initial text.
                                        TextPromptOptions options{.fieldLabel = "Team name",
                                                                  .title = "Rename team",
                                                                  .initialText = "Riverside Rovers"};
                                        co_await showTextPromptSheet(context, std::move(options));
                                      }(section),
                                      "gallery prompt");
                                },
                                {.tier = PavPillTier::outlined, .height = 40}));
  live->addWidget(new PavButton("Pick sport…",
                                [section] {
                                  platform::async::spawn(
                                      [](QWidget* context) -> platform::async::Task<> {
                                        // A builder rather than a widget: the picker is created
                                        // when the sheet asks for it, anew for each click and with
                                        // soccer as the current key.
                                        SheetContentBuilder builder = [] {
                                          return new OptionPickerSheet("Sport", sports(), "soccer", accept);
                                        };
                                        AdaptiveSheetOptions options;
                                        co_await showAdaptiveSheet(context, std::move(builder), options);
                                      }(section),
                                      "gallery picker");
                                },
                                {.tier = PavPillTier::outlined, .height = 40}));
  live->addStretch();
  column->addLayout(live);
  return section;
}

}  // namespace qv::core::ui
