/*
 * Paints a navigation row by hand instead of laying out child widgets. The pressable base holds
 * the selection, action and press feedback; the paint code reads the selection back to choose
 * tint, colours and weight, and takes its colours from the theme at each paint.
 */
#include "features/teams/views/shell/side_nav_row.h"

#include <QPainter>
#include <cmath>

#include "core/theme/icon.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::teams {
namespace {

constexpr double kRadius = 11;
constexpr double kIconSize = 19;
constexpr double kMinHeight = 40;
constexpr double kLeftPadding = 16;

}  // namespace

SideNavRow::SideNavRow(QString icon, QString label, std::function<void()> onTap, bool selected, QWidget* parent)
    : NavPressable(parent), m_icon(std::move(icon)), m_label(std::move(label)) {
  setAccessibleName(m_label);
  setSelected(selected);
  setAction(std::move(onTap));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The height follows the label's line height plus 18, but stays at 40 or more: a line of 18 gives
// 36 and so 40, a line of 24 gives 42.
QSize SideNavRow::sizeHint() const {
  const double label = core::titleSmallStyle(this).withSize(13).lineHeight();
  return {160, int(std::max(kMinHeight, std::ceil(label + 18)))};
}

// Order matters here: tint first, then feedback, then icon and label, so that neither layer covers
// the content.
void SideNavRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const core::PavTheme& pav = core::pavThemeOf(this);
  QPainterPath box;
  box.addRoundedRect(rect(), kRadius, kRadius);
  if (isSelected()) painter.fillPath(box, core::ui::withOpacity(core::onSurfaceColor(this), 0.07));
  paintFeedback(painter, box);
  const QRectF icon(kLeftPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
  core::paintIcon(painter, icon, m_icon, isSelected() ? core::primaryColor(this) : pav.muted, kIconSize);
  // The label starts at 16 + 19 + 12 = 47; in a row 160 wide it gets 160 - 47 - 12 = 101.
  const double x = icon.right() + 12;
  const core::TextStyle label = core::titleSmallStyle(this)
                                    .withSize(13)
                                    .withWeight(isSelected() ? 700 : 600)
                                    .withColor(isSelected() ? core::onSurfaceColor(this) : pav.muted);
  core::ui::paintText(painter, QRectF(x, 0, width() - x - 12, height()), label, m_label);
}

}  // namespace qv::teams
