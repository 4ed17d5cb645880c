#include "core/ui/sheets/adaptive_sheet.h"

#include <QGridLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {

namespace {

// The content with a close button standing over its top end corner.
QWidget* withCloseButton(QWidget* content) {
  auto* holder = new QWidget;
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(content, 0, 0);
  auto* close = new PavIconButton(QStringLiteral("close"), {}, {.size = 40, .tooltip = QStringLiteral("Close")});
  close->setObjectName(QStringLiteral("sheet_close_button"));
  close->setAction([close] { closeNearestSheet(close); });
  grid->addWidget(close, 0, 0, Qt::AlignTop | Qt::AlignRight);
  return holder;
}

}  // namespace

platform::async::Task<std::optional<QVariant>> showAdaptiveSheet(QWidget* context, SheetContentBuilder builder,
                                                                 AdaptiveSheetOptions options) {
  // Arguments are built before the co_await: the compiler destroys
  // temporaries inside an awaited expression twice.
  SheetPresentation presentation;
  presentation.accessibleName = QStringLiteral("Dismiss");
  QWidget* frame = nullptr;
  QWidget* content = options.closeButton ? withCloseButton(builder()) : builder();
  if (isWideLayout(context)) {
    frame = new AdaptiveDialogFrame(options.maxWidth, content);
    presentation.placement = SheetPlacement::centered;
    presentation.barrier = kSheetBarrierColor;
  } else {
    BottomSheetLook look;
    look.radius = 20;
    look.dragHandle = options.showDragHandle;
    look.padding = QMargins(0, options.showDragHandle ? 12 : 0, 0, 0);
    frame = new BottomSheetFrame(content, look);
    presentation.placement = SheetPlacement::bottom;
    presentation.maxHeightFraction = options.maxHeightFraction;
    presentation.barrier = QColor(0, 0, 0, 138);
    presentation.dragDownToDismiss = true;
  }
  co_return co_await presentSheet(context, frame, std::move(presentation));
}

}  // namespace qv::core::ui
