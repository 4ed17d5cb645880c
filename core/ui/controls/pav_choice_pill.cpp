#include "core/ui/controls/pav_choice_pill.h"

#include <QPainter>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pill_surface.h"

namespace qv::core::ui {

namespace {

constexpr double kPaddingH = 14;
constexpr double kPaddingV = 8;
constexpr double kIconSize = 18;
constexpr double kIconGap = 8;
constexpr double kLabelSize = 12.5;

}  // namespace

PillColors choicePillColors(bool selected, PavPillTier selectedTier, const AppTheme& theme) {
  if (selected) return pillColors(selectedTier, theme);
  return {std::nullopt, theme.pav.muted, BorderSide{1, withOpacity(theme.scheme.onSurface, 0.16)}};
}

TextStyle choicePillLabelStyle(bool selected, const AppTheme& theme) {
  return theme.text.labelLarge.withSize(kLabelSize).withWeight(selected ? 700 : 600);
}

PavChoicePill::PavChoicePill(const QString& label, bool selected, std::function<void()> action,
                             PavChoicePillOptions options, QWidget* parent)
    : InkPressable(parent), label_(label), options_(std::move(options)) {
  setAccessibleName(label_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setSelected(selected);
  setAction(std::move(action));
}

PillColors PavChoicePill::colors() const { return choicePillColors(isSelected(), options_.selectedTier, themeOf(this)); }

double PavChoicePill::iconWidthWithGap() const { return options_.icon.isEmpty() ? 0 : kIconSize + kIconGap; }

// The label's weight follows the selection, and with it the width.
void PavChoicePill::pressableChanged() {
  setAnnouncedEnabled(hasAction());
  updateGeometry();
}

QSize PavChoicePill::sizeHint() const {
  const TextStyle style = choicePillLabelStyle(isSelected(), themeOf(this));
  const QSizeF text = measureText(style, label_);
  const double contentHeight = std::max(text.height(), options_.icon.isEmpty() ? 0.0 : kIconSize);
  const double width = 2 * kPaddingH + iconWidthWithGap() + text.width();
  const double height = options_.height.value_or(contentHeight + 2 * kPaddingV);
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void PavChoicePill::paintEvent(QPaintEvent*) {
  const AppTheme& theme = themeOf(this);
  const PillColors c = colors();
  QPainter painter(this);
  const QRectF box = rect();
  paintPillSurface(painter, box, kStadiumRadius, c);
  paintStateLayer(painter, roundedShape(box, kStadiumRadius), c.foreground);
  painter.setClipPath(roundedShape(box, kStadiumRadius));

  const TextStyle style = choicePillLabelStyle(isSelected(), theme).withColor(c.foreground);
  const double available = std::max(0.0, box.width() - 2 * kPaddingH);
  const double iconPart = std::min(iconWidthWithGap(), available);
  const double labelWidth = std::min(measureText(style, label_).width(), available - iconPart);
  double x = box.left() + (box.width() - iconPart - labelWidth) / 2;
  if (!options_.icon.isEmpty()) {
    paintIcon(painter, QRectF(x, box.top(), kIconSize, box.height()), options_.icon, c.foreground, kIconSize);
    x += iconPart;
  }
  if (labelWidth > 0) paintText(painter, QRectF(x, box.top(), labelWidth, box.height()), style, label_);
}

}  // namespace qv::core::ui
