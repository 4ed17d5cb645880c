/*
 * Turns a content builder and options into a sheet for presentSheet. Each form pairs presentation
 * settings with a function that wraps the body in a frame. The adaptive sheet hands over a wide
 * and a narrow form around one body, while the bottom sheet applies its single frame at once. The
 * optional close button is added to the body itself, so it is there in either form.
 */
#include "core/ui/sheets/adaptive_sheet.h"

#include <QGridLayout>

#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

namespace {

// Between the close button and the sheet's top and end edges: clear of the
// rounded corner and the window's edge.
constexpr int kCloseInset = 10;

// The content with a close button standing over its top end corner.
QWidget* withCloseButton(QWidget* content) {
  auto* holder = new QWidget;
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(content, 0, 0);
  // Shares the content's grid cell and is added after it, so it stacks on top and takes no room
  // from the content.
  auto* corner = new QWidget;
  auto* inset = new QGridLayout(corner);
  inset->setContentsMargins(0, kCloseInset, kCloseInset, 0);
  auto* close = new PavIconButton(QStringLiteral("close"), {}, {.size = 40, .tooltip = QStringLiteral("Close")});
  close->setObjectName(QStringLiteral("sheet_close_button"));
  // The button passes itself as the starting point for finding the sheet to close, and gives no
  // value.
  close->setAction([close] { closeNearestSheet(close); });
  inset->addWidget(close);
  grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
  return holder;
}

SheetForm dialogForm(int maxWidth, double maxHeightFraction) {
  SheetForm form;
  form.presentation.placement = SheetPlacement::centered;
  form.presentation.barrier = kSheetBarrierColor;
  form.presentation.accessibleName = QStringLiteral("Dismiss");
  form.presentation.maxHeightFraction = maxHeightFraction;
  // The width is captured by value because the frame is made after this function has returned.
  form.frame = [maxWidth](QWidget* body) { return new AdaptiveDialogFrame(maxWidth, body); };
  return form;
}

SheetForm bottomForm(bool dragHandle, double maxHeightFraction) {
  SheetForm form;
  form.presentation.placement = SheetPlacement::bottom;
  // An alpha of 138 out of 255 is about 54 % black.
  form.presentation.barrier = QColor(0, 0, 0, 138);
  form.presentation.dragDownToDismiss = true;
  form.presentation.accessibleName = QStringLiteral("Dismiss");
  form.presentation.maxHeightFraction = maxHeightFraction;
  form.frame = [dragHandle](QWidget* body) {
    BottomSheetLook look;
    look.radius = 20;
    look.dragHandle = dragHandle;
    // The 12 on top is added only when there is a handle.
    look.padding = QMargins(0, dragHandle ? 12 : 0, 0, 0);
    return new BottomSheetFrame(body, look);
  };
  return form;
}

QWidget* bodyOf(const SheetContentBuilder& builder, const AdaptiveSheetOptions& options) {
  // Just one branch runs, so the builder is called once and yields one body.
  return options.closeButton ? withCloseButton(builder()) : builder();
}

}  // namespace

platform::async::Task<std::optional<QVariant>> showAdaptiveSheet(QWidget* context, SheetContentBuilder builder,
                                                                 AdaptiveSheetOptions options) {
  return presentSheet(context, bodyOf(builder, options),
                      SheetForms{.wide = dialogForm(options.maxWidth, options.maxHeightFraction),
                                 .narrow = bottomForm(options.showDragHandle, options.maxHeightFraction)});
}

platform::async::Task<std::optional<QVariant>> showBottomSheet(QWidget* context, SheetContentBuilder builder,
                                                               AdaptiveSheetOptions options) {
  // There is no wide form on this path, so maxWidth has no effect.
  SheetForm form = bottomForm(options.showDragHandle, options.maxHeightFraction);
  QWidget* body = bodyOf(builder, options);
  return presentSheet(context, form.frame(body), std::move(form.presentation));
}

}  // namespace qv::core::ui
