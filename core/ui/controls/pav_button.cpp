/*
 * Turns a button's options, action and theme into a look, and sizes and paints the button from it.
 * pavButtonLook() is the single source of padding, fonts and colours: the size hints, the painting
 * and the announced state each ask for a fresh look, so none can hold an outdated one. The shadow
 * runs apart from this, with the requested elevation in m_options and the one now drawn in
 * m_shownElevation.
 */
#include "core/ui/controls/pav_button.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/icon_label_row.h"
#include "core/ui/controls/pill_surface.h"
#include "core/ui/controls/surface_motion.h"

namespace qv::core::ui {

namespace {

constexpr double kIconGap = 8;
constexpr double kDimmedOpacity = 0.4;

double defaultFontSize(double height) {
  if (height >= 52) return 15.5;
  if (height >= 44) return 15;
  return 13;
}

}  // namespace

PavButtonLook pavButtonLook(const PavButtonOptions& options, bool hasAction, const AppTheme& theme) {
  PavButtonLook look;
  look.dimmed = !hasAction && !options.keepColorsWithoutAction;
  look.fontSize = options.fontSize.value_or(defaultFontSize(options.height));
  look.iconSize = options.iconSize.value_or(options.height >= 46 ? 20 : 18);
  look.horizontalPadding = options.height >= 52 ? 22 : 18;
  look.colors = pillColors(options.tier, theme);
  if (look.dimmed) {
    look.colors.foreground = withOpacity(look.colors.foreground, kDimmedOpacity);
    if (look.colors.background) look.colors.background = withOpacity(*look.colors.background, kDimmedOpacity);
  }
  const int weight = options.tier == PavPillTier::outlined ? 600 : 700;
  // Built after the dimming, so the label takes the dimmed foreground, and so does the icon, which
  // is drawn in the label's colour.
  look.label = theme.text.titleMedium.withSize(look.fontSize).withWeight(weight).withColor(look.colors.foreground);
  return look;
}

PavButton::PavButton(const QString& label, std::function<void()> action, PavButtonOptions options, QWidget* parent)
    : InkPressable(parent), m_label(label), m_options(std::move(options)) {
  if (!m_options.key.isEmpty()) setObjectName(m_options.key);
  setAccessibleName(m_label);
  // Maximum lets a layout shrink the button below its hint, down to the minimum hint, but never
  // stretch it.
  setSizePolicy(m_options.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
  // Calls this class's pressableChanged(), which reads m_options through look(), so the options
  // must be in place first. This also sets the announced state for a button built without an
  // action.
  setAction(std::move(action));
  m_shownElevation = m_options.elevation;
  applyShadow(m_shownElevation);
}

void PavButton::setLabel(const QString& label) {
  if (label == m_label) return;
  m_label = label;
  setAccessibleName(m_label);
  updateGeometry();
  update();
}

void PavButton::setTier(PavPillTier tier, const QString& icon) {
  if (tier == m_options.tier && icon == m_options.icon) return;
  m_options.tier = tier;
  m_options.icon = icon;
  // A new icon, or a tier with another label weight, can change the natural width, so the layout
  // must ask for the hints again.
  updateGeometry();
  update();
}

void PavButton::setElevation(double elevation) {
  if (elevation == m_options.elevation) return;
  m_options.elevation = elevation;
  if (!m_elevationAnimation) {
    m_elevationAnimation = new QVariantAnimation(this);
    m_elevationAnimation->setDuration(kSurfaceAnimationMs);
    m_elevationAnimation->setEasingCurve(surfaceEasing());
    connect(m_elevationAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      m_shownElevation = value.toDouble();
      applyShadow(m_shownElevation);
    });
  }
  m_elevationAnimation->stop();
  // Starts from the elevation now drawn, not the last one requested: a rise to 4 turned back to 0
  // at 1.5 runs from 1.5 to 0 without a jump.
  m_elevationAnimation->setStartValue(m_shownElevation);
  m_elevationAnimation->setEndValue(elevation);
  m_elevationAnimation->start();
}

// The shadow falls below the surface and spreads with the elevation.
void PavButton::applyShadow(double elevation) {
  if (elevation <= 0) {
    // Switched off rather than removed, so the next rise reuses the same effect.
    if (m_shadow) m_shadow->setEnabled(false);
    return;
  }
  if (!m_shadow) {
    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setColor(QColor(0, 0, 0, 77));
    setGraphicsEffect(m_shadow);
  }
  m_shadow->setEnabled(true);
  // Elevation 4 gives a blur radius of 10 and an offset of 2.4.
  m_shadow->setBlurRadius(2.5 * elevation);
  m_shadow->setOffset(0, 0.6 * elevation);
}

PavButtonLook PavButton::look() const { return pavButtonLook(m_options, hasAction(), themeOf(this)); }

void PavButton::pressableChanged() {
  // Follows the dimming, not the action: a button that keeps its colours without an action is
  // still announced as enabled.
  setAnnouncedEnabled(!look().dimmed);
  update();
}

IconLabelRow PavButton::content(const PavButtonLook& look) const {
  return {m_options.icon, look.iconSize, kIconGap, look.label, m_label};
}

QSize PavButton::sizeHint() const {
  const PavButtonLook l = look();
  // A row of 80 in a button 46 high gives 2 x 18 + 80 = 116.
  const double width = 2 * l.horizontalPadding + iconLabelRowWidth(content(l));
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(m_options.height)));
}

// Narrower than its hint, the label gives way to an ellipsis first.
QSize PavButton::minimumSizeHint() const {
  const PavButtonLook l = look();
  const double width = 2 * l.horizontalPadding + iconLabelRowMinimumWidth(content(l));
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(m_options.height)));
}

void PavButton::paintEvent(QPaintEvent*) {
  const PavButtonLook l = look();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  const QPainterPath shape = roundedShape(box, kStadiumRadius);
  paintPillSurface(painter, box, kStadiumRadius, l.colors);
  // Painted over the surface but before the label, so hover and press feedback does not cover the
  // text.
  paintStateLayer(painter, shape, l.colors.foreground);
  painter.setClipPath(shape);
  paintIconLabelRow(painter, box, l.horizontalPadding, content(l));
}

// At height 52 the side padding is 22 and the icon would be 20 anyway; the given font size of 14
// replaces the default 15.5.
PavAddButton::PavAddButton(const QString& label, std::function<void()> action, QWidget* parent)
    : PavButton(label, std::move(action),
                {.icon = QStringLiteral("add"),
                 .tier = PavPillTier::inverse,
                 .height = 52,
                 .fullWidth = false,
                 .iconSize = 20,
                 .fontSize = 14,
                 .elevation = 4},
                parent) {}

}  // namespace qv::core::ui
