/*
 * Draws a flat text button on top of InkPressable. content() bundles icon, gap, style and label
 * into one row, and both size hints and paintEvent() work from that row, so measured and painted
 * content agree. Colour and text style are looked up again on each call, so no resolved colour is
 * stored.
 */
#include "core/ui/controls/pav_text_button.h"

#include <QPainter>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/icon_label_row.h"
#include "core/ui/controls/pill_surface.h"

namespace qv::core::ui {

namespace {

constexpr double kTextButtonIconSize = 19;
constexpr double kTextButtonIconGap = 10;

}  // namespace

PavTextButton::PavTextButton(const QString& label, std::function<void()> action, PavTextButtonOptions options,
                             QWidget* parent)
    : InkPressable(parent), m_label(label), m_options(std::move(options)) {
  if (!m_options.key.isEmpty()) setObjectName(m_options.key);
  setAccessibleName(m_label);
  setSizePolicy(m_options.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
  setAction(std::move(action));
}

void PavTextButton::setLabel(const QString& label) {
  if (label == m_label) return;
  m_label = label;
  setAccessibleName(m_label);
  // A new label changes the size hint, so the layout has to measure again; update() alone would
  // only repaint in the old box.
  updateGeometry();
  update();
}

QColor PavTextButton::contentColor() const {
  return m_options.color ? m_options.color(themeOf(this)) : pavThemeOf(this).muted;
}

TextStyle PavTextButton::labelStyle() const {
  return titleSmallStyle(this).withSize(m_options.fontSize).withWeight(m_options.weight).withColor(contentColor());
}

IconLabelRow PavTextButton::content() const {
  return {m_options.icon, kTextButtonIconSize, kTextButtonIconGap, labelStyle(), m_label};
}

// A button without an action is announced as disabled, while contentColor() stays the same.
void PavTextButton::pressableChanged() { setAnnouncedEnabled(hasAction()); }

QSize PavTextButton::sizeHint() const {
  // Rounded up so the row is not cut: with padding 16 and a row 50.3 wide, 82.3 becomes 83.
  const double width = 2 * m_options.padding + iconLabelRowWidth(content());
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(m_options.height)));
}

QSize PavTextButton::minimumSizeHint() const {
  const double width = 2 * m_options.padding + iconLabelRowMinimumWidth(content());
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(m_options.height)));
}

void PavTextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box = rect();
  paintStateLayer(painter, roundedShape(box, kStadiumRadius), contentColor());
  paintIconLabelRow(painter, box, m_options.padding, content(), m_options.alignment == PavContentAlignment::center);
}

}  // namespace qv::core::ui
