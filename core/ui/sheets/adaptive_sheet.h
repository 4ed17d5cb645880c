#pragma once

#include <QColor>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/async/task.h"

class QWidget;

namespace qv::core::ui {

// The barrier behind every adaptive dialog: #0A0B0D at 72 %.
inline const QColor kSheetBarrierColor = QColor(0x0A, 0x0B, 0x0D, 0xB8);

struct AdaptiveSheetOptions {
  bool showDragHandle = false;
  int maxWidth = 440;
  // A close button in the top corner: every sheet has a visible way out at
  // every width. Off only for content with a Cancel of its own.
  bool closeButton = true;
  double maxHeightFraction = 1;  // of the window's height
};

// Builds the sheet's content; called once, when the sheet opens.
using SheetContentBuilder = std::function<QWidget*()>;

// A centred dialog on wide windows, a bottom sheet on narrow ones, following
// the window across that width while it is open; completes with the value
// the content closes it with (closeNearestSheet), nothing when it is
// dismissed.
platform::async::Task<std::optional<QVariant>> showAdaptiveSheet(QWidget* context, SheetContentBuilder builder,
                                                                 AdaptiveSheetOptions options = {});
// The bottom sheet at every width (rounded top corners of 20, dragged down
// to dismiss), for the sheets that are one by their nature.
platform::async::Task<std::optional<QVariant>> showBottomSheet(QWidget* context, SheetContentBuilder builder,
                                                               AdaptiveSheetOptions options = {});

}  // namespace qv::core::ui
