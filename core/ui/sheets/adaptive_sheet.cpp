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

platform::async::Task<std::optional<QVariant>> present(QWidget* context, const SheetContentBuilder& builder,
                                                       const AdaptiveSheetOptions& options, bool bottom) {
  SheetPresentation presentation;
  presentation.accessibleName = QStringLiteral("Dismiss");
  presentation.maxHeightFraction = options.maxHeightFraction;
  QWidget* frame = nullptr;
  QWidget* content = options.closeButton ? withCloseButton(builder()) : builder();
  if (!bottom) {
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
