#include "core/ui/sheets/adaptive_sheet.h"

#include "core/theme/theme_access.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

platform::async::Task<std::optional<QVariant>> showAdaptiveSheet(QWidget* context, SheetContentBuilder builder,
                                                                 AdaptiveSheetOptions options) {
  if (isWideLayout(context)) {
    auto* frame = new AdaptiveDialogFrame(options.maxWidth, builder());
    co_return co_await presentSheet(context, frame,
                                    {.placement = SheetPlacement::centered, .barrier = kSheetBarrierColor,
                                     .accessibleName = QStringLiteral("Dismiss")});
  }
  auto* frame = new BottomSheetFrame(builder(), {.radius = 20, .dragHandle = options.showDragHandle,
                                                 .padding = QMargins(0, options.showDragHandle ? 12 : 0, 0, 0)});
  co_return co_await presentSheet(context, frame,
                                  {.placement = SheetPlacement::bottom, .barrier = QColor(0, 0, 0, 138),
                                   .dragDownToDismiss = true, .accessibleName = QStringLiteral("Dismiss")});
}

}  // namespace qv::core::ui
