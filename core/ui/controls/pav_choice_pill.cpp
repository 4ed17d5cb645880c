/*
 * Sizes and paints a selectable pill, working out its colours and label style from the current
 * selection, options and theme each time. The same icon and label row feeds both the size hint and
 * the painting, so the text is drawn in the style it was measured in. A new label or selection can
 * change the width, so both ask the layout for new geometry.
 */
#include "core/ui/controls/pav_choice_pill.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/icon_label_row.h"
#include "core/ui/controls/pill_surface.h"

namespace qv::core::ui {

namespace {

constexpr double kPillPaddingH = 14;
constexpr double kPillPaddingV = 8;
constexpr double kPillIconSize = 18;
constexpr double kPillIconGap = 8;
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
    : InkPressable(parent), m_label(label), m_options(std::move(options)) {
  setAccessibleName(m_label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setSelected(selected);
  setAction(std::move(action));
}

void PavChoicePill::setLabel(const QString& label) {
  if (label == m_label) return;
  m_label = label;
  setAccessibleName(m_label);
  updateGeometry();
  update();
}

PillColors PavChoicePill::colors() const {
  return choicePillColors(isSelected(), m_options.selectedTier, themeOf(this));
}

IconLabelRow PavChoicePill::content() const {
  const TextStyle style = choicePillLabelStyle(isSelected(), themeOf(this)).withColor(colors().foreground);
  return {m_options.icon, kPillIconSize, kPillIconGap, style, m_label};
}

// The label's weight follows the selection, and with it the width.
void PavChoicePill::pressableChanged() {
  setAnnouncedEnabled(hasAction());
  updateGeometry();
}

QSize PavChoicePill::sizeHint() const {
  const IconLabelRow row = content();
  const double textHeight = measureText(row.style, m_label).height();
  // With an icon the content is at least 18 high: text 15 high gives 18 + 2 * 8 = 34, but 15 + 16
  // = 31 without an icon.
  const double contentHeight = std::max(textHeight, m_options.icon.isEmpty() ? 0.0 : kPillIconSize);
  const double width = 2 * kPillPaddingH + iconLabelRowWidth(row);
  // A given height replaces content and padding together, so it can be smaller than the text
  // needs.
  const double height = m_options.height.value_or(contentHeight + 2 * kPillPaddingV);
  // Rounded up because the size policy is fixed to the hint; rounding down would leave less room
  // than was measured.
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void PavChoicePill::paintEvent(QPaintEvent*) {
  const PillColors c = colors();
  QPainter painter(this);
  const QRectF box = rect();
  const QPainterPath shape = roundedShape(box, kStadiumRadius);
  paintPillSurface(painter, box, kStadiumRadius, c);
  paintStateLayer(painter, shape, c.foreground);
  // The clip is set after the surface and state layer are painted, so it applies to the icon and
  // label alone.
  painter.setClipPath(shape);
  paintIconLabelRow(painter, box, kPillPaddingH, content());
}

}  // namespace qv::core::ui
