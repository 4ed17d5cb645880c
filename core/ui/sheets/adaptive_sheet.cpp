#include "core/ui/sheets/adaptive_sheet.h"

#include "core/theme/theme_access.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

namespace {

platform::async::Task<std::optional<QVariant>> present(QWidget* context, const SheetContentBuilder& builder,
                                                       const AdaptiveSheetOptions& options, bool bottom) {
  SheetPresentation presentation;
  presentation.accessibleName = QStringLiteral("Dismiss");
  QWidget* frame = nullptr;
  if (!bottom) {
    frame = new AdaptiveDialogFrame(options.maxWidth, builder());
    presentation.placement = SheetPlacement::centered;
    presentation.barrier = kSheetBarrierColor;
  } else {
    BottomSheetLook look;
    look.radius = 20;
    look.dragHandle = options.showDragHandle;
    look.padding = QMargins(0, options.showDragHandle ? 12 : 0, 0, 0);
    frame = new BottomSheetFrame(builder(), look);
    presentation.placement = SheetPlacement::bottom;
    presentation.barrier = QColor(0, 0, 0, 138);
    presentation.dragDownToDismiss = true;
  }
  return presentSheet(context, frame, std::move(presentation));
}

}  // namespace

platform::async::Task<std::optional<QVariant>> showAdaptiveSheet(QWidget* context, SheetContentBuilder builder,
                                                                 AdaptiveSheetOptions options) {
  return present(context, builder, options, !isWideLayout(context));
}

platform::async::Task<std::optional<QVariant>> showBottomSheet(QWidget* context, SheetContentBuilder builder,
                                                               AdaptiveSheetOptions options) {
  return present(context, builder, options, true);
}

}  // namespace qv::core::ui
