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
  look.label = theme.text.titleMedium.withSize(look.fontSize).withWeight(weight).withColor(look.colors.foreground);
  return look;
}

PavButton::PavButton(const QString& label, std::function<void()> action, PavButtonOptions options, QWidget* parent)
    : InkPressable(parent), label_(label), options_(std::move(options)) {
  if (!options_.key.isEmpty()) setObjectName(options_.key);
  setAccessibleName(label_);
  setSizePolicy(options_.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
  setAction(std::move(action));
  shownElevation_ = options_.elevation;
  applyShadow(shownElevation_);
}

void PavButton::setLabel(const QString& label) {
  if (label == label_) return;
  label_ = label;
  setAccessibleName(label_);
  updateGeometry();
  update();
}

void PavButton::setElevation(double elevation) {
  if (elevation == options_.elevation) return;
  options_.elevation = elevation;
  if (!elevationAnimation_) {
    elevationAnimation_ = new QVariantAnimation(this);
    elevationAnimation_->setDuration(kSurfaceAnimationMs);
    elevationAnimation_->setEasingCurve(surfaceEasing());
    connect(elevationAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      shownElevation_ = value.toDouble();
      applyShadow(shownElevation_);
    });
  }
  elevationAnimation_->stop();
  elevationAnimation_->setStartValue(shownElevation_);
  elevationAnimation_->setEndValue(elevation);
  elevationAnimation_->start();
}

// The shadow falls below the surface and spreads with the elevation.
void PavButton::applyShadow(double elevation) {
  if (elevation <= 0) {
    if (shadow_) shadow_->setEnabled(false);
    return;
  }
  if (!shadow_) {
    shadow_ = new QGraphicsDropShadowEffect(this);
    shadow_->setColor(QColor(0, 0, 0, 77));
    setGraphicsEffect(shadow_);
  }
  shadow_->setEnabled(true);
  shadow_->setBlurRadius(2.5 * elevation);
  shadow_->setOffset(0, 0.6 * elevation);
}

PavButtonLook PavButton::look() const { return pavButtonLook(options_, hasAction(), themeOf(this)); }

void PavButton::pressableChanged() {
  setAnnouncedEnabled(!look().dimmed);
  update();
}

IconLabelRow PavButton::content(const PavButtonLook& look) const {
  return {options_.icon, look.iconSize, kIconGap, look.label, label_};
}

QSize PavButton::sizeHint() const {
  const PavButtonLook l = look();
  const double width = 2 * l.horizontalPadding + iconLabelRowWidth(content(l));
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(options_.height)));
}

// Narrower than its hint, the label gives way to an ellipsis first.
QSize PavButton::minimumSizeHint() const {
  const PavButtonLook l = look();
  const double width = 2 * l.horizontalPadding + iconLabelRowMinimumWidth(content(l));
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(options_.height)));
}

void PavButton::paintEvent(QPaintEvent*) {
  const PavButtonLook l = look();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  const QPainterPath shape = roundedShape(box, kStadiumRadius);
  paintPillSurface(painter, box, kStadiumRadius, l.colors);
  paintStateLayer(painter, shape, l.colors.foreground);
  painter.setClipPath(shape);
  paintIconLabelRow(painter, box, l.horizontalPadding, content(l));
}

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
