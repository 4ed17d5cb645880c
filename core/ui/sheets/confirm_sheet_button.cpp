/*
 * Draws the confirm button and keeps its enabled state. That state lives in the options and drives
 * the colours, the tap action and the announced state together, so it should change only through
 * setEnabledForTaps. Sizes and colours are worked out from the current theme whenever they are
 * asked for, with nothing cached.
 */
#include "core/ui/sheets/confirm_sheet_button.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {
namespace {

constexpr double kSidePadding = 20;
constexpr double kStadium = 100;

}  // namespace

ConfirmSheetButton::ConfirmSheetButton(const QString& label, std::function<void()> action,
                                       ConfirmSheetButtonOptions options, QWidget* parent)
    : Pressable(parent), m_label(label), m_action(std::move(action)), m_options(options) {
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(m_options.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Goes through the setter so that action, announced state and colours agree from the start.
  setEnabledForTaps(m_options.enabled);
}

void ConfirmSheetButton::setEnabledForTaps(bool enabled) {
  m_options.enabled = enabled;
  // An empty function makes taps do nothing; m_action keeps the real one for enabling again.
  setAction(enabled ? m_action : std::function<void()>());
  setAnnouncedEnabled(enabled);
  update();
}

QColor ConfirmSheetButton::backgroundColor() const {
  const QColor base =
      m_options.tier == PavConfirmTier::neutral ? pavThemeOf(this).inverse : pavThemeOf(this).attendanceOut;
  return m_options.enabled ? base : withOpacity(base, 0.25);
}

QColor ConfirmSheetButton::labelColor() const {
  if (!m_options.enabled) return withOpacity(onSurfaceColor(this), 0.45);
  return m_options.tier == PavConfirmTier::neutral ? pavThemeOf(this).onInverse : surfaceColor(this);
}

QSize ConfirmSheetButton::sizeHint() const {
  TextStyle style = titleMediumStyle(this).withWeight(700).withSize(labelSize());
  const double width = measureText(style, m_label).width() + 2 * kSidePadding;
  // A label 81.3 wide gives 121.3 with padding, rounded up to 122, then 124.
  return {qCeil(width) + 2, qRound(m_options.height)};  // slack for rounding of the measured label
}

// The same as the hint, so a layout does not squeeze the label.
QSize ConfirmSheetButton::minimumSizeHint() const { return sizeHint(); }

bool ConfirmSheetButton::event(QEvent* event) {
  if (isAmbientThemeEvent(event)) {
    // The label's style comes from the theme, so its measured width may change along with the
    // colours.
    updateGeometry();
    update();
  }
  return Pressable::event(event);
}

void ConfirmSheetButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();
  // Half the height gives round ends: 20 at a height of 40. The cap matters only above 200.
  const double radius = std::min(kStadium, area.height() / 2);
  QPainterPath shape;
  shape.addRoundedRect(area, radius, radius);
  painter.fillPath(shape, backgroundColor());
  if (m_options.enabled && (isHovered() || isPressed() || hasFocus())) {
    // A press wins over hover and focus, which share the lighter tint.
    painter.fillPath(shape, withOpacity(labelColor(), isPressed() ? 0.10 : 0.08));
  }
  TextStyle style = titleMediumStyle(this).withWeight(700).withSize(labelSize()).withColor(labelColor());
  paintText(painter, area.adjusted(kSidePadding, 0, -kSidePadding, 0), style, m_label, {.alignment = Qt::AlignCenter});
}

}  // namespace qv::core::ui
