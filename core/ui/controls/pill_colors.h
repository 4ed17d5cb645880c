#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace qv::core {
struct AppTheme;
}

namespace qv::core::ui {

// The style choices of the pill-shaped views, in declared order.
enum class PavPillTier { primary, inverse, outlined, tinted };

struct BorderSide {
  double width = 0;
  QColor color;

  bool operator==(const BorderSide&) const = default;
};

struct PillColors {
  std::optional<QColor> background;  // absent: transparent
  QColor foreground;                 // text and icon
  std::optional<BorderSide> border;

  bool operator==(const PillColors&) const = default;
};

PillColors pillColors(PavPillTier tier, const AppTheme& theme);
// The tier's colours in the widget's ambient theme.
PillColors pillColors(PavPillTier tier, const QWidget* widget);

}  // namespace qv::core::ui
