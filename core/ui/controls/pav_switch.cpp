/*
 * Draws an on/off switch that keeps its value apart from the position it shows. A tap only passes
 * the opposite value to the callback; the value changes through setValue(), which then starts the
 * animation that moves the position. Painting blends the track and places the knob by the
 * position, but takes the knob's size and colour from the value.
 */
#include "core/ui/controls/pav_switch.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/theme/text_style.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pill_surface.h"
#include "core/ui/controls/surface_motion.h"

namespace qv::core::ui {

namespace {

constexpr double kTrackWidth = 46;
constexpr double kTrackHeight = 28;
constexpr double kTrackPadding = 3;
constexpr double kOffBorder = 1.5;
constexpr double kKnobOn = 22;
constexpr double kKnobOff = 20;

}  // namespace

PavSwitch::PavSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : InkPressable(parent), m_value(value), m_position(value ? 1 : 0), m_animation(new QVariantAnimation(this)) {
  setAccessibleRole(QAccessible::CheckBox);
  setCheckable(true);
  setChecked(m_value);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_animation->setDuration(kAnimationMs);
  m_animation->setEasingCurve(easeOutCurve());
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_position = v.toDouble();
    update();
  });
  setOnChanged(std::move(onChanged));
}

// The callback, the announced state and the action change together here, so a switch without a
// callback is announced disabled and its taps do nothing.
void PavSwitch::setOnChanged(std::function<void(bool)> onChanged) {
  m_onChanged = std::move(onChanged);
  setAnnouncedEnabled(static_cast<bool>(m_onChanged));
  if (m_onChanged) {
    // The current value at the time of the tap, not at the time of setting.
    setAction([this] { m_onChanged(!m_value); });
  } else {
    setAction({});
  }
}

void PavSwitch::setValue(bool value) {
  if (value == m_value) return;
  m_value = value;
  setChecked(m_value);
  m_animation->stop();
  // Starts from where the knob is now, so a reversal midway does not jump: turned off at 0.6, it
  // runs from 0.6 to 0, again over the full 160 ms.
  m_animation->setStartValue(m_position);
  m_animation->setEndValue(m_value ? 1.0 : 0.0);
  m_animation->start();
}

QSize PavSwitch::sizeHint() const { return QSize(static_cast<int>(kTrackWidth), static_cast<int>(kTrackHeight)); }

void PavSwitch::paintEvent(QPaintEvent*) {
  const AppTheme& theme = themeOf(this);
  const QColor primary = theme.scheme.primary;
  const QColor offBorder = withOpacity(theme.scheme.onSurface, 0.20);
  const double t = m_position;

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track((width() - kTrackWidth) / 2, (height() - kTrackHeight) / 2, kTrackWidth, kTrackHeight);
  // The transparent ends keep the colour of the opaque ones, so the blend changes the opacity and
  // not the hue.
  QColor transparentPrimary = primary;
  transparentPrimary.setAlphaF(0);
  QColor transparentBorder = offBorder;
  transparentBorder.setAlphaF(0);
  const PillColors trackColors{lerpColor(transparentPrimary, primary, t), QColor(),
                               BorderSide{kOffBorder * (1 - t), lerpColor(offBorder, transparentBorder, t)}};
  paintPillSurface(painter, track, kStadiumRadius, trackColors);

  // Size and colour of the knob switch at once; only its travel animates.
  const double knob = m_value ? kKnobOn : kKnobOff;
  const QColor knobColor = m_value ? QColor(Qt::white) : theme.pav.placeholder;
  // Both ends use the radius of the larger knob, so the centre does not shift when the size
  // switches. From the track's left edge the centre travels from 3 + 11 = 14 to 46 - 14 = 32.
  const double leftCentre = track.left() + kTrackPadding + kKnobOn / 2;
  const double rightCentre = track.right() - kTrackPadding - kKnobOn / 2;
  const QPointF centre(leftCentre + (rightCentre - leftCentre) * t, track.center().y());
  painter.setPen(Qt::NoPen);
  painter.setBrush(knobColor);
  painter.drawEllipse(centre, knob / 2, knob / 2);
  paintStateLayer(painter, roundedShape(track, kStadiumRadius), m_value ? primary : theme.scheme.onSurface);
}

}  // namespace qv::core::ui
